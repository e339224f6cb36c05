#ifndef ORVIK_LIBOSSO_H
#define ORVIK_LIBOSSO_H

// The phone's application-context library, as this program uses it, standing on QtDBus and the
// session bus of a desktop (see docs/platform.md). Every function is called on the GUI thread, and
// every callback comes back on it.

#include <glib.h>

namespace Orvik {
class COssoService;
}

// One registration of an application on the session bus.
using osso_context_t = Orvik::COssoService;

enum osso_return_t
{
    OSSO_OK = 0,
    OSSO_ERROR = -1,
    OSSO_INVALID = -2
};

enum osso_display_state_t
{
    OSSO_DISPLAY_ON = 0,
    OSSO_DISPLAY_OFF = 1,
    OSSO_DISPLAY_DIMMED = 2
};

// The D-Bus type codes of the arguments of a call.
constexpr int DBUS_TYPE_INVALID = 0;
constexpr int DBUS_TYPE_INT32 = 'i';
constexpr int DBUS_TYPE_UINT32 = 'u';
constexpr int DBUS_TYPE_BOOLEAN = 'b';
constexpr int DBUS_TYPE_DOUBLE = 'd';
constexpr int DBUS_TYPE_STRING = 's';

// One argument of a call. Any type other than the five above arrives with its own D-Bus type code
// and no value. Strings are UTF-8, valid for the duration of the callback.
struct osso_rpc_t
{
    int type;
    union
    {
        guint32 u;
        gint32 i;
        gboolean b;
        gdouble d;
        const gchar* s;
    } value;
};

// Receives every method call made to the application's object, whatever its interface and method.
// arguments is a GArray of osso_rpc_t, or null when the call carries none.
using osso_rpc_cb_f = int(const char* interface, const char* method, GArray* arguments, void* data,
                          osso_rpc_t* retval);
using osso_display_event_cb_f = void(osso_display_state_t state, void* data);

// Registers the service name "application" (reverse-domain form) and the object path made of it
// ("org.a.B" -> "/org/a/B"). Null without a session bus or when another connection owns the name.
// The version, the activation flag and the main context are accepted for the callers' sake: the
// bus has no place for a version, and everything runs on the GUI thread's loop.
osso_context_t* osso_initialize(const char* application, const char* version, gboolean activation,
                                GMainContext* context);

// Drops the callbacks, unregisters object and name; nothing is delivered afterwards.
void osso_deinitialize(osso_context_t* osso);

osso_return_t osso_rpc_set_default_cb_f(osso_context_t* osso, osso_rpc_cb_f* cb, void* data);
osso_return_t osso_hw_set_display_event_cb(osso_context_t* osso, osso_display_event_cb_f* cb,
                                           void* data);

// Calls "method" of "application" asynchronously; no reply is awaited and retval, when given,
// is left empty. The arguments are pairs of a type code and a value (i, u, b, d, s), closed by
// DBUS_TYPE_INVALID. The one application known here is "osso_browser".
osso_return_t osso_rpc_run_with_defaults(osso_context_t* osso, const char* application,
                                         const char* method, osso_rpc_t* retval,
                                         int argumentType, ...);

// Raises the application's visible top-level windows and activates them.
osso_return_t osso_application_top(osso_context_t* osso, const char* application,
                                   const char* arguments);

#endif
