/*
 * Connects the application to the platform's application context and turns what it reports into Qt
 * signals. The constructor registers the event types, opens the context and installs two static
 * callbacks, each with the object as its data pointer. The platform calls callback for each D-Bus
 * call and displayStateCallback for each display change, and each emits a signal on that object.
 * openUrl and bringToTop send requests through the same context, and destroySingleton closes it
 * when the application quits, after which they do nothing.
 */
#include "core/cossocontext.h"

#include <QDebug>

#include <limits>

namespace Orvik {

namespace {

const char SERVICE_NAME[] = "org.melodara.Community";
const char VERSION[] = "0.1.0";
const char BROWSER[] = "osso_browser";
const char BROWSER_OPEN_WINDOW[] = "open_new_window";

void registerMetaTypes()
{
    // Both spellings: the signals name the types as seen from inside the class.
    qRegisterMetaType<COssoContext::OssoEvent>();
    qRegisterMetaType<COssoContext::OssoEvent>("COssoContext::OssoEvent");
    qRegisterMetaType<COssoContext::DisplayState>();
    qRegisterMetaType<COssoContext::DisplayState>("COssoContext::DisplayState");
}

} // namespace

COssoContext::COssoContext()
{
    registerMetaTypes();
    qDebug("COssoContext::init: Initialization...");
    m_pContext = osso_initialize(SERVICE_NAME, VERSION, FALSE, nullptr);
    if (!m_pContext) {
        qDebug("COssoContext::Failed to initialize LibOSSO");
        return;
    }
    // A callback that cannot be set returns early but keeps the context, so openUrl and bringToTop
    // still run and only the callbacks not yet set stay silent.
    if (osso_rpc_set_default_cb_f(m_pContext, callback, this) != OSSO_OK) {
        qDebug("COssoContext::Failed to set LibOSSO callback: osso_rpc_set_default_cb_f");
        return;
    }
    if (osso_hw_set_display_event_cb(m_pContext, displayStateCallback, this) != OSSO_OK) {
        qDebug("COssoContext::Failed to set LibOSSO callback: osso_hw_set_display_event_cb");
        return;
    }
    qDebug("COssoContext::init: Initialized");
}

void COssoContext::destroySingleton()
{
    if (!m_pContext)
        return;
    // Nulled after closing, so every later call, including a second one of this, does nothing.
    osso_deinitialize(m_pContext);
    m_pContext = nullptr;
}

void COssoContext::openUrl(const QString& url)
{
    if (!m_pContext)
        return;
    // Kept in a named array so the pointer passed below stays valid for the whole call.
    const QByteArray address = url.toUtf8();
    // The arguments come as type and value pairs ended by DBUS_TYPE_INVALID: the address as a
    // string, then a false boolean.
    osso_rpc_run_with_defaults(m_pContext, BROWSER, BROWSER_OPEN_WINDOW, nullptr, DBUS_TYPE_STRING,
                               address.constData(), DBUS_TYPE_BOOLEAN, FALSE, DBUS_TYPE_INVALID);
}

void COssoContext::bringToTop()
{
    if (m_pContext)
        osso_application_top(m_pContext, SERVICE_NAME, nullptr);
}

int COssoContext::callback(const char* interface, const char* method, GArray* arguments,
                           void* data, osso_rpc_t* retval)
{
    OssoEvent event;
    event.interface = QString::fromUtf8(interface);
    event.method = QString::fromUtf8(method);
    qDebug().noquote().nospace() << "COssoContext::DBus message " << event.interface << ", "
                                 << event.method;
    if (arguments) {
        for (guint index = 0; index < arguments->len; ++index)
            event.args.append(toVariant(g_array_index(arguments, osso_rpc_t, index)));
    }
    if (data)
        emit static_cast<COssoContext*>(data)->onOssoEvent(event);
    if (retval)
        retval->type = DBUS_TYPE_INVALID;
    return OSSO_OK;
}

void COssoContext::displayStateCallback(osso_display_state_t state, void* data)
{
    if (data)
        emit static_cast<COssoContext*>(data)->onOssoDisplayEvent(static_cast<DisplayState>(state));
}

QVariant COssoContext::toVariant(const osso_rpc_t& argument)
{
    switch (argument.type) {
    case DBUS_TYPE_INT32:
        return int(argument.value.i);
    case DBUS_TYPE_UINT32:
        return uint(argument.value.u);
    case DBUS_TYPE_BOOLEAN:
        return argument.value.b != FALSE;
    case DBUS_TYPE_DOUBLE:
        // A double arrives as an unsigned integer, not as a double: 2.9 gives 2.
        return toUnsigned(argument.value.d);
    case DBUS_TYPE_STRING:
        return QString::fromUtf8(argument.value.s);
    case DBUS_TYPE_INVALID:
        return QVariant();
    default:
        qCritical("COssoContext::DBus message Unknown type: %d", argument.type);
        return QVariant();
    }
}

// The fraction is dropped; NaN and negative values give 0, values beyond the range its maximum.
unsigned int COssoContext::toUnsigned(double value)
{
    constexpr unsigned int maximum = std::numeric_limits<unsigned int>::max();
    // Written as a negated test because every comparison with NaN is false, so NaN lands here
    // together with zero and the negatives.
    if (!(value > 0))
        return 0;
    // Checked before the cast, which would not be defined for a value past the maximum: 1e20 gives
    // the maximum here instead.
    if (value >= double(maximum))
        return maximum;
    return static_cast<unsigned int>(value);
}

} // namespace Orvik
