/*
 * Stands in for the browser's D-Bus service on a named session-bus connection of its own. start
 * claims the service name and routes every message under the object path to handleMessage, which
 * records the first argument of each open_new_window call. The destructor releases both the path
 * and the name.
 */
#include "tests/support/fakebrowser.h"

#include <QDBusMessage>

namespace Orvik::Test {

namespace {

const QString CONNECTION_NAME = QStringLiteral("fake browser");
const QString SERVICE = QStringLiteral("org.melodara.Browser");
const QString PATH = QStringLiteral("/org/melodara/Browser");
const QString OPEN_WINDOW = QStringLiteral("open_new_window");

} // namespace

FakeBrowser::FakeBrowser()
    : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, CONNECTION_NAME))
{
}

FakeBrowser::~FakeBrowser()
{
    m_connection.unregisterObject(PATH);
    m_connection.unregisterService(SERVICE);
}

bool FakeBrowser::start()
{
    return m_connection.isConnected() && m_connection.registerService(SERVICE)
           && m_connection.registerVirtualObject(PATH, this);
}

QString FakeBrowser::introspect(const QString&) const
{
    // An empty introspection.
    return QString();
}

bool FakeBrowser::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Other calls, and open_new_window without arguments, are only answered.
    if (message.member() == OPEN_WINDOW && !message.arguments().isEmpty())
        m_openedUrls << message.arguments().first().toString();
    // Every message gets an empty reply, so a caller waiting for one gets it.
    connection.send(message.createReply());
    return true;
}

} // namespace Orvik::Test
