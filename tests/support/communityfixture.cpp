/*
 * Support for the community pages' tests. It serves the map page's script from the source tree and
 * Leaflet from the system's installed copy through the HttpFixtureServer, and makes that server
 * the lyrics host. It then waits until the connection manager reports a connection. Afterwards the
 * tests ask the server's recorded requests by path: requestsTo is the filter under lastQuery and
 * waitForRequestTo.
 */
#include "tests/support/communityfixture.h"

#include "protocol/cservicehosts.h"
#include "transport/cnetconnection.h"
#include "transport/cnetconnectionmanager.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

namespace Orvik::Test {

namespace {

QString sourcePath(const QString& path)
{
    // Resolved from this source file's own directory, so it doesn't depend on the working
    // directory but needs the sources at the path they were built from.
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../") + path;
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    // A file that can't be opened yields an empty body, which fileAnswer still serves with status
    // 200.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

HttpAnswer fileAnswer(const QString& path, const QByteArray& type)
{
    return HttpAnswer(200, fileContents(path)).withHeader("Content-Type", type);
}

} // namespace

HttpAnswer CommunityFixture::mapScriptAnswer()
{
    return fileAnswer(sourcePath(QStringLiteral("services/www/maps/api.js")), "application/javascript");
}

void CommunityFixture::expire(QTimer& timer)
{
    // Stopped first so that the real timeout doesn't also come later; timeout is then invoked by
    // name on the timer.
    timer.stop();
    QMetaObject::invokeMethod(&timer, "timeout");
}

void CommunityFixture::serveMap(HttpFixtureServer& server)
{
    server.setAnswer("/maps", mapScriptAnswer());
    server.setAnswer("/leaflet/leaflet.js",
                     fileAnswer(QStringLiteral("/usr/share/javascript/leaflet/leaflet.js"),
                                "application/javascript"));
    server.setAnswer("/leaflet/leaflet.css",
                     fileAnswer(QStringLiteral("/usr/share/javascript/leaflet/leaflet.css"),
                                "text/css"));
}

void CommunityFixture::startServices()
{
    CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
    serveMap(m_server);
    // The desktop's connection comes up on a later turn of the event loop.
    CNetConnection connection;
    bool wait = false;
    connection.request(&wait);
    // QTRY_COMPARE retries until the state matches and fails the test after its default 5 seconds.
    QTRY_COMPARE(CNetConnectionManager::getInstance()->getState(),
                 int(CNetConnectionManager::STATE_CONNECTED));
}

QList<HttpRequestRecord> CommunityFixture::requestsTo(const QByteArray& path) const
{
    QList<HttpRequestRecord> found;
    for (const HttpRequestRecord& record : m_server.requests()) {
        if (record.path() == path)
            found << record;
    }
    return found;
}

QByteArray CommunityFixture::lastQuery(const QByteArray& path) const
{
    const QList<HttpRequestRecord> found = requestsTo(path);
    // Drops the path and the character after it: target "/maps?lat=1" with path "/maps" gives
    // "lat=1". Empty when no request reached the path.
    return found.isEmpty() ? QByteArray() : found.last().target().mid(path.size() + 1);
}

bool CommunityFixture::waitForRequestTo(const QByteArray& path, int count)
{
    // count covers all requests the server has recorded; count 2 waits for a second one.
    return QTest::qWaitFor([&] { return requestsTo(path).size() >= count; }, MAP_TIMEOUT_MS);
}

} // namespace Orvik::Test
