/*
 * Serves one application context on the session bus. The constructor records the instance in a
 * static list. registerOnBus subscribes to display-state signals from any sender, claims the
 * service name and registers the object on a path derived from that name; create deletes the
 * instance and returns null if the bus, the name or the object is not available. Incoming method
 * calls become osso_rpc_t arrays for the RPC callback and then get an empty reply. Display signals
 * carrying a known state word go to the display callback. Outgoing browser calls are asynchronous.
 * An open-window call that finds no owner of the browser name falls back to a replaceable static
 * opener.
 */
#include "platform/cossoservice.h"

#include "core/checkptr.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QWindow>

#include <memory>

namespace Orvik {

namespace {

const QString DISPLAY_INTERFACE = QStringLiteral("org.melodara.Platform.Display");
const QString DISPLAY_MEMBER = QStringLiteral("StateChanged");

const QString BROWSER_SERVICE = QStringLiteral("org.melodara.Browser");
const QString BROWSER_PATH = QStringLiteral("/org/melodara/Browser");
const QString BROWSER_INTERFACE = QStringLiteral("org.melodara.Browser");
const QString BROWSER_OPEN_WINDOW = QStringLiteral("open_new_window");

using ArgumentArray = std::unique_ptr<GArray, decltype(&g_array_unref)>;

// The first letter of an argument's D-Bus signature: its type code.
int typeCode(const QVariant& argument)
{
    // A QDBusArgument carries its own signature. Other values get the signature of their Qt type,
    // which is empty when the type has no D-Bus mapping.
    const QByteArray signature = argument.userType() == qMetaTypeId<QDBusArgument>()
        ? argument.value<QDBusArgument>().currentSignature().toLatin1()
        : QByteArray(QDBusMetaType::typeToSignature(argument.userType()));
    // For example, an int gives signature "i" and so DBUS_TYPE_INT32. A string array gives its
    // first letter 'a', which toRpc leaves without a value.
    return signature.isEmpty() ? DBUS_TYPE_INVALID : signature.at(0);
}

// pStrings keeps the UTF-8 text of the string arguments alive for the callback.
osso_rpc_t toRpc(const QVariant& argument, QList<QByteArray>* pStrings)
{
    // Zero-initialised, so a type not listed below reaches the callback with an empty value.
    osso_rpc_t rpc{};
    rpc.type = typeCode(argument);
    switch (rpc.type) {
    case DBUS_TYPE_INT32:
        rpc.value.i = argument.toInt();
        break;
    case DBUS_TYPE_UINT32:
        rpc.value.u = argument.toUInt();
        break;
    case DBUS_TYPE_BOOLEAN:
        rpc.value.b = argument.toBool();
        break;
    case DBUS_TYPE_DOUBLE:
        rpc.value.d = argument.toDouble();
        break;
    case DBUS_TYPE_STRING:
        pStrings->append(argument.toString().toUtf8());
        // Points into the copy held by pStrings, which deliverCall keeps until the callback
        // returns.
        rpc.value.s = pStrings->last().constData();
        break;
    default:
        break;
    }
    return rpc;
}

ArgumentArray toRpcArray(const QVariantList& arguments, QList<QByteArray>* pStrings)
{
    // A call with no arguments passes a null array to the callback, not an empty one.
    if (arguments.isEmpty())
        return ArgumentArray(nullptr, g_array_unref);
    // Not zero-terminated and cleared on growth, with room reserved for every argument up front.
    ArgumentArray array(g_array_sized_new(FALSE, TRUE, sizeof(osso_rpc_t), arguments.size()),
                        g_array_unref);
    for (const QVariant& argument : arguments) {
        const osso_rpc_t rpc = toRpc(argument, pStrings);
        g_array_append_val(array.get(), rpc);
    }
    return array;
}

bool isWithoutOwner(const QDBusError& error)
{
    // Either error means that no connection owns the called name.
    return error.type() == QDBusError::ServiceUnknown
        || error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

QString objectPathOf(const QString& serviceName)
{
    // For example, a service name "a.b.c" gives the path "/a/b/c".
    return QLatin1Char('/') + QString(serviceName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace

QList<COssoService*> COssoService::s_liveServices;
// The default opener hands the address to the desktop; COssoTestDriver replaces it.
std::function<void(const QUrl&)> COssoService::s_browserFallback = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};
int COssoService::s_topCount = 0;

COssoService* COssoService::create(const QString& serviceName)
{
    auto* pService = new COssoService(serviceName);
    MD_CHECK_PTR(pService);
    // On failure the destructor undoes whatever part of the registration succeeded, guided by the
    // ownership flags.
    if (pService && !pService->registerOnBus()) {
        delete pService;
        return nullptr;
    }
    return pService;
}

COssoService::COssoService(const QString& serviceName)
    : m_connection(QDBusConnection::sessionBus())
    , m_serviceName(serviceName)
    , m_objectPath(objectPathOf(serviceName))
{
    // Added here and removed in the destructor, so the list holds exactly the instances that
    // exist.
    s_liveServices.append(this);
}

COssoService::~COssoService()
{
    s_liveServices.removeOne(this);
    // Without a connected bus nothing was subscribed or registered, so there is nothing to undo.
    if (!m_connection.isConnected())
        return;
    m_connection.disconnect(QString(), QString(), DISPLAY_INTERFACE, DISPLAY_MEMBER, this,
                            SLOT(onDisplaySignal(QString)));
    if (m_ownsObject)
        m_connection.unregisterObject(m_objectPath);
    if (m_ownsName)
        m_connection.unregisterService(m_serviceName);
}

bool COssoService::registerOnBus()
{
    if (!m_connection.isConnected())
        return false;
    // Subscribed before the name is requested: once the bus has answered that request it holds the
    // subscription too, so no display state sent after initialisation is missed. QtDBus delivers
    // signals and method calls in the thread of this object: the GUI thread.
    m_connection.connect(QString(), QString(), DISPLAY_INTERFACE, DISPLAY_MEMBER, this,
                         SLOT(onDisplaySignal(QString)));
    m_ownsName = m_connection.registerService(m_serviceName);
    // The object is registered only once the name is held. m_ownsObject therefore implies
    // m_ownsName and is the overall result.
    m_ownsObject = m_ownsName && m_connection.registerVirtualObject(m_objectPath, this);
    return m_ownsObject;
}

void COssoService::setRpcCallback(osso_rpc_cb_f* pCallback, void* pData)
{
    m_pRpcCallback = pCallback;
    m_pRpcData = pData;
}

void COssoService::setDisplayCallback(osso_display_event_cb_f* pCallback, void* pData)
{
    m_pDisplayCallback = pCallback;
    m_pDisplayData = pData;
}

QString COssoService::introspect(const QString&) const
{
    // The object describes no interfaces, yet handleMessage accepts every call that reaches it.
    return QString();
}

bool COssoService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    deliverCall(message);
    // Every message is claimed and, where a reply is wanted, answered empty after the callback
    // runs. Returning true keeps QtDBus from answering it with an error.
    if (message.isReplyRequired())
        connection.send(message.createReply());
    return true;
}

void COssoService::deliverCall(const QDBusMessage& message)
{
    // Without a callback, calls are still answered by handleMessage, just not delivered.
    if (!m_pRpcCallback)
        return;
    // These UTF-8 copies outlive the callback and back the C strings it receives.
    const QByteArray interface = message.interface().toUtf8();
    const QByteArray method = message.member().toUtf8();
    QList<QByteArray> strings;
    const ArgumentArray arguments = toRpcArray(message.arguments(), &strings);
    osso_rpc_t retval{};
    retval.type = DBUS_TYPE_INVALID;
    m_pRpcCallback(interface.constData(), method.constData(), arguments.get(), m_pRpcData, &retval);
}

void COssoService::onDisplaySignal(const QString& state)
{
    // Any other word, including a different letter case, is ignored.
    static const QHash<QString, osso_display_state_t> states = {
        {QStringLiteral("on"), OSSO_DISPLAY_ON},
        {QStringLiteral("off"), OSSO_DISPLAY_OFF},
        {QStringLiteral("dimmed"), OSSO_DISPLAY_DIMMED}};
    const auto found = states.constFind(state);
    if (found != states.constEnd())
        deliverDisplayState(found.value());
}

void COssoService::deliverDisplayState(osso_display_state_t state)
{
    if (m_pDisplayCallback)
        m_pDisplayCallback(state, m_pDisplayData);
}

void COssoService::callBrowser(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(BROWSER_SERVICE, BROWSER_PATH, BROWSER_INTERFACE, method);
    call.setArguments(arguments);
    // Parented to this service, so an unfinished watcher is deleted along with it. A finished
    // watcher deletes itself below.
    auto* pWatcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    MD_CHECK_PTR(pWatcher);
    if (!pWatcher)
        return;
    // Only open_new_window with at least one argument may fall back, and its first argument is
    // taken as the address.
    const bool opensWindow = method == BROWSER_OPEN_WINDOW && !arguments.isEmpty();
    const QString address = opensWindow ? arguments.first().toString() : QString();
    // The handler captures copies and not this, and the fallback is static, so it needs nothing
    // from the service.
    connect(pWatcher, &QDBusPendingCallWatcher::finished, this, [opensWindow, address](
                                                                    QDBusPendingCallWatcher* pCall) {
        pCall->deleteLater();
        // A successful call, or any other error, does nothing more.
        if (opensWindow && isWithoutOwner(pCall->error()))
            openInDesktopBrowser(address);
    });
}

// Only web addresses go to the desktop: a file or program link from outside is never opened.
void COssoService::openInDesktopBrowser(const QString& address)
{
    const QUrl url(address);
    // Other schemes, such as a file address, or an address with no scheme, are dropped.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        s_browserFallback(url);
}

// Every visible window comes to the front; one is activated only when none of them is active, so
// that a window which has just activated itself keeps the focus.
void COssoService::raiseApplication()
{
    // Counted even when no window is visible.
    ++s_topCount;
    QWindowList visibleWindows;
    for (QWindow* pWindow : QGuiApplication::topLevelWindows()) {
        if (pWindow->isVisible())
            visibleWindows.append(pWindow);
    }
    for (QWindow* pWindow : visibleWindows)
        pWindow->raise();
    // focusWindow is null when none of the application's windows has the focus.
    if (!QGuiApplication::focusWindow() && !visibleWindows.isEmpty())
        visibleWindows.first()->requestActivate();
}

} // namespace Orvik
