#ifndef ORVIK_TEST_COMMUNITYFIXTURE_H
#define ORVIK_TEST_COMMUNITYFIXTURE_H

#include "tests/support/httpfixtureserver.h"
#include "tests/support/mappagescript.h"

#include <QByteArray>
#include <QList>
#include <QSize>

class QTimer;

namespace Orvik::Test {

// The base of the community pages' tests: an HttpFixtureServer as the services host, which
// serves the map page's script and Leaflet and answers the marker search, the requests it had,
// and the map pages' scripts.
class CommunityFixture : public MapPageScript
{
public:
    // The size of the page area, where the tab shows its pages.
    static inline const QSize PAGE_SIZE{800, 424};

    static inline const QByteArray MARKERS_PATH = "/melodara/services/getLocal";
    static inline const QByteArray NO_MARKERS = "<mapPoints/>";

    // The rows of the community menu and of the map selection.
    static constexpr int MAP_SELECT_ROW = 1;
    static constexpr int NEAR_YOU_ROW = 0;
    static constexpr int PARIS_ROW = 4;
    static constexpr int NEW_YORK_ROW = 3;
    static constexpr int FIND_LOCATION_ROW = 8;

    // The map page's script, as the services host serves it.
    static HttpAnswer mapScriptAnswer();
    // Has the server serve the map page's script and Leaflet.
    static void serveMap(HttpFixtureServer& server);
    // Runs what a timer does when it runs out, without waiting for it.
    static void expire(QTimer& timer);

protected:
    // Makes the fixture server the services host and has it serve the map page's script and
    // Leaflet, then waits for the desktop's connection.
    void startServices();

    QList<HttpRequestRecord> requestsTo(const QByteArray& path) const;
    QByteArray lastQuery(const QByteArray& path) const;
    bool waitForRequestTo(const QByteArray& path, int count);

    HttpFixtureServer m_server;
};

} // namespace Orvik::Test

#endif
