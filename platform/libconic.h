#ifndef ORVIK_LIBCONIC_H
#define ORVIK_LIBCONIC_H

// The phone's connectivity library, as this program uses it, standing on GObject on a desktop
// (see docs/platform.md). Every function is called on the GUI thread. Events reach the
// "connection-event" handlers on the default GLib main context, which is the GUI thread's loop,
// and never from inside a call of this library.

#include <glib-object.h>

G_BEGIN_DECLS

// The enumerations have a fixed underlying type, so that any number an event carries is a value
// of its type.
typedef enum : gint
{
    CON_IC_STATUS_CONNECTED = 0,
    CON_IC_STATUS_DISCONNECTED = 1,
    CON_IC_STATUS_DISCONNECTING = 2,
    CON_IC_STATUS_NETWORK_UP = 3
} ConIcConnectionStatus;

typedef enum : gint
{
    CON_IC_CONNECTION_ERROR_NONE = 0,
    CON_IC_CONNECTION_ERROR_INVALID_IAP = 1,
    CON_IC_CONNECTION_ERROR_CONNECTION_FAILED = 2,
    CON_IC_CONNECTION_ERROR_USER_CANCELED = 3
} ConIcConnectionError;

typedef enum
{
    CON_IC_CONNECT_FLAG_NONE = 0
} ConIcConnectFlags;

// What every event carries: the bearer of the connection it is about.
#define CON_IC_TYPE_EVENT (con_ic_event_get_type())
G_DECLARE_DERIVABLE_TYPE(ConIcEvent, con_ic_event, CON_IC, EVENT, GObject)

struct _ConIcEventClass
{
    GObjectClass parent_class;
};

// A change of a connection's status, with the reason when it went down.
#define CON_IC_TYPE_CONNECTION_EVENT (con_ic_connection_event_get_type())
G_DECLARE_FINAL_TYPE(ConIcConnectionEvent, con_ic_connection_event, CON_IC, CONNECTION_EVENT,
                     ConIcEvent)

// The application's handle on the internet connection. Signal "connection-event"
// (ConIcConnection*, ConIcConnectionEvent*, gpointer); boolean property
// "automatic-connection-events": when set, the handle also receives the events of connections
// that other applications open and close.
#define CON_IC_TYPE_CONNECTION (con_ic_connection_get_type())
G_DECLARE_FINAL_TYPE(ConIcConnection, con_ic_connection, CON_IC, CONNECTION, GObject)

// A new handle with one reference, or null when the platform cannot make one.
ConIcConnection* con_ic_connection_new(void);

// Asks for a connection. True when the request was accepted: its outcome arrives later as a
// "connection-event" of this handle. False when it was refused: no event follows.
gboolean con_ic_connection_connect(ConIcConnection* connection, ConIcConnectFlags flags);

ConIcConnectionStatus con_ic_connection_event_get_status(ConIcConnectionEvent* event);
ConIcConnectionError con_ic_connection_event_get_error(ConIcConnectionEvent* event);
// The bearer's name, such as "WLAN_INFRA" or "GPRS"; may be null. Valid as long as the event.
const gchar* con_ic_event_get_bearer_type(ConIcEvent* event);

G_END_DECLS

#endif
