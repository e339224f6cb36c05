/*
 * Implements the connectivity library's three GObject types on a desktop. ConIcEvent keeps the
 * bearer name in private data, ConIcConnectionEvent adds status and error, and ConIcConnection
 * carries the automatic-events flag and the connection-event signal. Creating, connecting and
 * finalizing a handle are handed to CConIcDesktop, which hears of each handle after construction
 * and again in finalize. newConIcConnectionEvent builds the events it emits.
 */
#include "platform/libconic.h"

#include "platform/cconicdesktop.h"

using Orvik::CConIcDesktop;

namespace {

enum ConnectionProperty
{
    // GObject property ids must be greater than 0, so the first one is 1.
    PROPERTY_AUTOMATIC_EVENTS = 1
};

} // namespace

// ConIcEvent

struct ConIcEventPrivate
{
    // An owned copy made with g_strdup; null when the event was built without a bearer.
    gchar* bearer;
};

G_DEFINE_TYPE_WITH_PRIVATE(ConIcEvent, con_ic_event, G_TYPE_OBJECT)

static void con_ic_event_finalize(GObject* object)
{
    auto* pPrivate = static_cast<ConIcEventPrivate*>(
        con_ic_event_get_instance_private(CON_IC_EVENT(object)));
    // g_free accepts null, so an event without a bearer finalizes the same way.
    g_free(pPrivate->bearer);
    G_OBJECT_CLASS(con_ic_event_parent_class)->finalize(object);
}

static void con_ic_event_class_init(ConIcEventClass* eventClass)
{
    G_OBJECT_CLASS(eventClass)->finalize = con_ic_event_finalize;
}

static void con_ic_event_init(ConIcEvent*)
{
}

const gchar* con_ic_event_get_bearer_type(ConIcEvent* event)
{
    g_return_val_if_fail(CON_IC_IS_EVENT(event), nullptr);
    // The string stays owned by the event and is freed with it, so callers must not free it.
    return static_cast<ConIcEventPrivate*>(con_ic_event_get_instance_private(event))->bearer;
}

// ConIcConnectionEvent

struct _ConIcConnectionEvent
{
    // The parent instance comes first so that the GObject casts to ConIcEvent work.
    ConIcEvent parent_instance;
    ConIcConnectionStatus status;
    ConIcConnectionError error;
};

G_DEFINE_TYPE(ConIcConnectionEvent, con_ic_connection_event, CON_IC_TYPE_EVENT)

static void con_ic_connection_event_class_init(ConIcConnectionEventClass*)
{
}

static void con_ic_connection_event_init(ConIcConnectionEvent*)
{
}

ConIcConnectionStatus con_ic_connection_event_get_status(ConIcConnectionEvent* event)
{
    // On a wrong instance, g_return_val_if_fail logs a critical and returns DISCONNECTED, so the
    // caller sees a connection that is down.
    g_return_val_if_fail(CON_IC_IS_CONNECTION_EVENT(event), CON_IC_STATUS_DISCONNECTED);
    return event->status;
}

ConIcConnectionError con_ic_connection_event_get_error(ConIcConnectionEvent* event)
{
    g_return_val_if_fail(CON_IC_IS_CONNECTION_EVENT(event), CON_IC_CONNECTION_ERROR_NONE);
    return event->error;
}

ConIcConnectionEvent* Orvik::newConIcConnectionEvent(ConIcConnectionStatus status,
                                                     ConIcConnectionError error,
                                                     const char* pBearer)
{
    // The new event holds one reference, which passes to the caller. The bearer goes into the
    // parent's private data because a derivable type's instance struct has no fields of its own.
    auto* pEvent = CON_IC_CONNECTION_EVENT(g_object_new(CON_IC_TYPE_CONNECTION_EVENT, nullptr));
    pEvent->status = status;
    pEvent->error = error;
    static_cast<ConIcEventPrivate*>(con_ic_event_get_instance_private(CON_IC_EVENT(pEvent)))
        ->bearer = g_strdup(pBearer);
    return pEvent;
}

// ConIcConnection

struct _ConIcConnection
{
    GObject parent_instance;
    gboolean automaticEvents;
};

G_DEFINE_TYPE(ConIcConnection, con_ic_connection, G_TYPE_OBJECT)

static void con_ic_connection_set_property(GObject* object, guint propertyId, const GValue* value,
                                           GParamSpec* pspec)
{
    // Only one property is installed, so any other id is a programming error, which the warning
    // macro reports.
    if (propertyId != PROPERTY_AUTOMATIC_EVENTS) {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, propertyId, pspec);
        return;
    }
    CON_IC_CONNECTION(object)->automaticEvents = g_value_get_boolean(value);
}

static void con_ic_connection_get_property(GObject* object, guint propertyId, GValue* value,
                                           GParamSpec* pspec)
{
    if (propertyId != PROPERTY_AUTOMATIC_EVENTS) {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, propertyId, pspec);
        return;
    }
    g_value_set_boolean(value, CON_IC_CONNECTION(object)->automaticEvents);
}

static void con_ic_connection_finalize(GObject* object)
{
    // CConIcDesktop is told before chaining up, while the instance is still valid.
    CConIcDesktop::removeConnection(CON_IC_CONNECTION(object));
    G_OBJECT_CLASS(con_ic_connection_parent_class)->finalize(object);
}

static void con_ic_connection_class_init(ConIcConnectionClass* connectionClass)
{
    GObjectClass* objectClass = G_OBJECT_CLASS(connectionClass);
    objectClass->set_property = con_ic_connection_set_property;
    objectClass->get_property = con_ic_connection_get_property;
    objectClass->finalize = con_ic_connection_finalize;
    // The property's name comes from CConIcDesktop, so both sides use the same string. Its
    // default, FALSE, matches init.
    g_object_class_install_property(
        objectClass, PROPERTY_AUTOMATIC_EVENTS,
        g_param_spec_boolean(CConIcDesktop::AUTOMATIC_EVENTS, CConIcDesktop::AUTOMATIC_EVENTS,
                             "Receive the events of every application's connections", FALSE,
                             static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
    // The signal has no class handler and uses the default marshaller. Handlers receive the handle
    // and one ConIcConnectionEvent.
    g_signal_new(CConIcDesktop::CONNECTION_EVENT, G_TYPE_FROM_CLASS(connectionClass),
                 G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 1,
                 CON_IC_TYPE_CONNECTION_EVENT);
}

static void con_ic_connection_init(ConIcConnection* connection)
{
    connection->automaticEvents = FALSE;
}

ConIcConnection* con_ic_connection_new(void)
{
    // The refusal comes before any object is built, so a null result leaves nothing to free.
    if (!CConIcDesktop::mayCreateConnection())
        return nullptr;
    auto* pConnection = CON_IC_CONNECTION(g_object_new(CON_IC_TYPE_CONNECTION, nullptr));
    // The handle is registered only after construction, and the caller keeps its single reference.
    CConIcDesktop::addConnection(pConnection);
    return pConnection;
}

// The flags are ignored; CON_IC_CONNECT_FLAG_NONE is the only value.
gboolean con_ic_connection_connect(ConIcConnection* connection, ConIcConnectFlags)
{
    g_return_val_if_fail(CON_IC_IS_CONNECTION(connection), FALSE);
    // A wrong handle returns FALSE without asking CConIcDesktop; otherwise acceptance is
    // CConIcDesktop's decision.
    return CConIcDesktop::requestConnection(connection);
}
