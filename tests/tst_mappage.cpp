// The community map page: the page filled and centred, the marker search after the map rests,
// markers and their info windows, the world view and the page's events, a video of the map's
// script, and a city's plays on the local services. tst_communitypages opens the menus, the
// "Playing Near You" popup and the place search.
#include "core/cpicturereader.h"
#include "core/curldispatcher.h"
#include "pages/cmappage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/communityfixture.h"
#include "tests/support/fifotrap.h"
#include "tests/support/localserver.h"
#include "tests/support/picturefixture.h"
#include "tests/support/pngfixture.h"
#include "tests/support/scenario.h"
#include "tests/support/showncommunitytab.h"
#include "tests/support/testmain.h"
#include "ui/cmdwebview.h"

#include <QPointer>
#include <QSignalSpy>
#include <QUrl>
#include <QWebFrame>

#include <memory>

using namespace Orvik;
using Test::CommunityFixture;
using Test::HttpAnswer;
using Test::MapPageScript;
using ShownTab = Test::ShownCommunityTab;

namespace {

// Around New York and around Paris the local catalogue has more plays (written, and the demo
// listeners) than the map asks for. The size of a listener's picture.
const int MARKERS_ASKED_FOR = 50;
const int USER_PICTURE_PIXELS = 48;

struct Play
{
    double latitude;
    double longitude;
    QString artist;
    QString title;
    QString handle;
    QString thumbnail;
};

} // namespace

Q_DECLARE_METATYPE(Play)

namespace {

QByteArray element(const char* name, const QString& text)
{
    return QByteArray("<") + name + ">" + text.toHtmlEscaped().toUtf8() + "</" + name + ">";
}

QByteArray markersXml(const QList<Play>& plays)
{
    QByteArray xml = "<mapPoints>";
    for (const Play& play : plays) {
        xml += "<mapPoint>" + element("lat", QString::number(play.latitude))
               + element("long", QString::number(play.longitude)) + element("title", play.title)
               + element("artist", play.artist) + element("handle", play.handle)
               + element("thumbnail", play.thumbnail) + "</mapPoint>";
    }
    return xml + "</mapPoints>";
}

// Texts that would break out of a script string or into the info window's markup.
const Play TRICKY_PLAY{48.86, 2.35, QStringLiteral("Zo\u00eb & \"the\" Tide \\"),
                       QStringLiteral("Don't <b>Wait</b>"),
                       QStringLiteral("<img src=x onerror=\"jsEventsListener.onJSEvent("
                                      "'mdmap://onvideosearchbtnclick?artist=a&title=b')\">"),
                       QStringLiteral("http://127.0.0.1:1/pictures/me.png?size=1&name=\"a\"")};
const Play PLAIN_PLAY{48.84, 2.33, QStringLiteral("Marcus Vell"), QStringLiteral("Velvet Hours"),
                      QString(), QString()};
// A listener's picture that is a local file: a named pipe there would never end.
const Play LOCAL_PICTURE_PLAY{48.85, 2.36, QStringLiteral("Marcus Vell"),
                              QStringLiteral("Velvet Hours"), QStringLiteral("fan"),
                              QStringLiteral("file:///tmp/picture.png")};
const QString DEFAULT_PICTURE = QStringLiteral("qrc:/res_app/img/map_avatar_default.png");

// A map page that has loaded no map: its web page only answers the distance given and records
// the markers drawn on it, as "latitude|picture" in the array "drawn".
std::unique_ptr<CMapPage> recordingMap(const QString& distance = QStringLiteral("10"))
{
    auto page = std::make_unique<CMapPage>();
    MapPageScript::frameOf(page.get())->evaluateJavaScript(
        QStringLiteral("var drawn = [];"
                       "function removeAllMarkers() { drawn = []; }"
                       "function createMarker(lat, lng, artist, title, user, picture) {"
                       "  drawn.push(lat + '|' + picture); }"
                       "function getDistance(w, h) { return %1; }")
            .arg(distance));
    return page;
}

int markerCount(CMapPage* pPage)
{
    return MapPageScript::js(
               pPage, QStringLiteral("document.querySelectorAll('.leaflet-marker-icon').length"))
        .toInt();
}

// A script click on an element that the selector finds (the first by default).
void clickElement(CMapPage* pPage, const QString& selector, int index = 0)
{
    MapPageScript::js(pPage,
                      QStringLiteral("var event = document.createEvent('MouseEvents');"
                                     "event.initMouseEvent('click', true, true, window, 1, 0, 0, 0,"
                                     " 0, false, false, false, false, 0, null);"
                                     "document.querySelectorAll('%1')[%2].dispatchEvent(event);")
                          .arg(selector)
                          .arg(index));
}

void clickMarker(CMapPage* pPage, int index)
{
    clickElement(pPage, QStringLiteral(".leaflet-marker-icon"), index);
}

// What the open info window shows in the element that the selector finds.
QString infoWindowText(CMapPage* pPage, const QString& selector)
{
    return MapPageScript::js(
               pPage,
               QStringLiteral("document.querySelector('.leaflet-popup-content %1').textContent")
                   .arg(selector))
        .toString();
}

// The address of the listener's picture in the open info window.
QString infoWindowPicture(CMapPage* pPage)
{
    return MapPageScript::js(pPage,
                             QStringLiteral("document.querySelector('.leaflet-popup-content img')"
                                            ".getAttribute('src')"))
        .toString();
}

QStringList drawnOn(CMapPage* pPage)
{
    return MapPageScript::js(pPage, QStringLiteral("drawn")).toStringList();
}

// Opens the map of a city of the map selection and asks for its markers at once; null when the
// map did not load.
CMapPage* openCityMap(ShownTab& shown, int row)
{
    shown.openMapSelect();
    shown.tapRow(row);
    auto* pMap = shown.currentAs<CMapPage>();
    if (!pMap || !MapPageScript::waitForMap(pMap))
        return nullptr;
    CommunityFixture::expire(pMap->searchTimer());
    return pMap;
}

// The open info window shows its listener's picture from the service.
bool hasListenerPicture(CMapPage* pMap)
{
    return MapPageScript::js(pMap,
                             QStringLiteral("document.querySelector('.leaflet-popup-content img')"
                                            ".naturalWidth"))
               .toInt()
           == USER_PICTURE_PIXELS;
}

} // namespace

// The map of Paris on the local services with the nearest listener's info window open, saved to
// the path given (the picture in docs/community.md).
MELODARA_SCENARIO(parisMapScreenshot)
{
    QApplication app(argc, argv);
    Test::LocalServer server;
    if (argc < 2 || !server.start())
        return 1;
    CServiceHosts::setLyricsHost(server.hostAndPort());
    ShownTab shown;
    CMapPage* pMap = openCityMap(shown, CommunityFixture::PARIS_ROW);
    if (!pMap || !QTest::qWaitFor([&] { return markerCount(pMap) == MARKERS_ASKED_FOR; },
                                    MapPageScript::MAP_TIMEOUT_MS))
        return 1;
    clickMarker(pMap, 0);
    if (!QTest::qWaitFor([&] { return hasListenerPicture(pMap); }, MapPageScript::MAP_TIMEOUT_MS))
        return 1;
    return shown.tab.grab().save(QString::fromLocal8Bit(argv[1])) && server.stop() ? 0 : 1;
}

class TestMapPage : public QObject, private Test::CommunityFixture
{
    Q_OBJECT

private:
    // A map page of the usual size, loaded and waiting for its first marker search.
    std::unique_ptr<CMapPage> loadedMap(double latitude, double longitude)
    {
        std::unique_ptr<CMapPage> page(CMapPage::createAt(latitude, longitude, nullptr));
        page->resize(PAGE_SIZE);
        page->show();
        if (!waitForMap(page.get()))
            return nullptr;
        return page;
    }

    // Searches now and waits for the markers of the answer.
    bool searchMarkers(CMapPage* pPage, const QList<Play>& plays)
    {
        m_server.setAnswer(MARKERS_PATH, HttpAnswer(200, markersXml(plays)));
        const int before = requestsTo(MARKERS_PATH).size();
        expire(pPage->searchTimer());
        return waitForRequestTo(MARKERS_PATH, before + 1)
               && QTest::qWaitFor([&] { return markerCount(pPage) == plays.size(); });
    }

private slots:
    void initTestCase() { startServices(); }

    void init() { m_server.setAnswer(MARKERS_PATH, HttpAnswer(200, NO_MARKERS)); }

    // The map's canvas covers the web view exactly, from its first size on and after a resize.
    void mapIsCentredAndFillsTheWebView()
    {
        auto page = loadedMap(0, 0);
        QVERIFY(page);
        QVERIFY(frameOf(page.get())->toHtml().contains(QStringLiteral("new GLatLng(0, 0)")));
        QVERIFY(isCentredOn(page.get(), 0, 0));
        const QWidget* pView = page->findChild<CMDWebView*>();
        const auto viewRect = [pView] {
            return QStringLiteral("0 0 %1 %2").arg(pView->width()).arg(pView->height());
        };
        const QString canvasRect = QStringLiteral(
            "var r = document.getElementById('map_canvas').getBoundingClientRect();"
            "[r.left, r.top, r.right, r.bottom].join(' ')");
        const QString viewport = QStringLiteral("'0 0 ' + innerWidth + ' ' + innerHeight");
        QCOMPARE(js(page.get(), canvasRect).toString(), viewRect());
        QCOMPARE(js(page.get(), viewport).toString(), viewRect());
        page->resize(600, 300);
        QTRY_COMPARE(js(page.get(), canvasRect).toString(), viewRect());
        QCOMPARE(js(page.get(), viewport).toString(), viewRect());
    }

    // Closing the map while its page loads ends the page's exchange at once, and nothing of the
    // page lives on to report events or to load the rest of the map.
    void mapClosedWhileItLoads()
    {
        const QByteArray scriptPath = "/maps";
        m_server.setAnswer(scriptPath, mapScriptAnswer().held());
        const int scriptRequests = requestsTo(scriptPath).size();
        auto page = std::unique_ptr<CMapPage>(CMapPage::createAt(48.85169, 2.34872, nullptr));
        QPointer<CMDWebView> view = page->findChild<CMDWebView*>();
        QVERIFY(waitForRequestTo(scriptPath, scriptRequests + 1));
        QCOMPARE(m_server.openConnections(), 1);

        page.reset();
        QVERIFY(view.isNull());
        QTRY_COMPARE(m_server.openConnections(), 0);
        m_server.setAnswer(scriptPath, mapScriptAnswer());
        QCOMPARE(m_server.release(), 0);
    }

    // The distance is asked for with the page's own size; close up the radius is 10 miles.
    void markersAreAskedForWhenTheMapRests_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("closeUp");
        QTest::newRow("city") << 9 << false;
        QTest::newRow("streets") << 15 << true;
    }

    void markersAreAskedForWhenTheMapRests()
    {
        QFETCH(int, zoom);
        QFETCH(bool, closeUp);
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);
        QCOMPARE(page->searchTimer().interval(), 3000);
        const int searches = requestsTo(MARKERS_PATH).size();

        page->searchTimer().stop();
        js(page.get(), QStringLiteral("map.setCenter(new GLatLng(48.86, 2.35), %1);").arg(zoom));
        QVERIFY(page->searchTimer().isActive());
        const int distance = js(page.get(), QStringLiteral("getDistance(800, 424)")).toInt();
        QCOMPARE(distance < 10, closeUp);
        const int radius = closeUp ? 10 : distance;

        QSignalSpy titles(page.get(), &CPage::updateTitle);
        m_server.setAnswer(MARKERS_PATH, HttpAnswer(200, markersXml({TRICKY_PLAY, PLAIN_PLAY})).held());
        expire(page->searchTimer());
        QVERIFY(waitForRequestTo(MARKERS_PATH, searches + 1));
        QCOMPARE(lastQuery(MARKERS_PATH),
                 QByteArray("artist=&title=&lat=48.86&long=2.35&radius=" + QByteArray::number(radius)
                            + "&max=50&device="));
        QCOMPARE(page->title(), QStringLiteral("Map (Searching Melodara Users...)"));
        QCOMPARE(titles.count(), 1);

        m_server.release();
        QTRY_COMPARE(page->title(), QStringLiteral("Map"));
        QCOMPARE(titles.count(), 2);
        QCOMPARE(markerCount(page.get()), 2);
        QCOMPARE(js(page.get(), QStringLiteral(
                     "document.querySelector('.leaflet-marker-icon').naturalWidth")).toInt(), 20);
    }

    void failedSearchKeepsTheMarkers()
    {
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);
        QVERIFY(searchMarkers(page.get(), {TRICKY_PLAY, PLAIN_PLAY}));
        m_server.setAnswer(MARKERS_PATH, HttpAnswer(500));
        const int searches = requestsTo(MARKERS_PATH).size();
        expire(page->searchTimer());
        QVERIFY(waitForRequestTo(MARKERS_PATH, searches + 1));
        QTRY_COMPARE(page->title(), QStringLiteral("Map"));
        QCOMPARE(markerCount(page.get()), 2);
        QVERIFY(searchMarkers(page.get(), {}));
    }

    // The service's texts are shown as text and come back whole from the buttons.
    void infoWindowShowsThePlayAndSearchesItsVideos()
    {
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);
        QVERIFY(searchMarkers(page.get(), {TRICKY_PLAY, PLAIN_PLAY, LOCAL_PICTURE_PLAY}));
        QSignalSpy urls(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl);

        clickMarker(page.get(), 1);
        QCOMPARE(infoWindowText(page.get(), QStringLiteral("td[style*=\"#FF0000\"]")),
                 QStringLiteral("Anonymous"));
        QCOMPARE(infoWindowPicture(page.get()), DEFAULT_PICTURE);
        clickMarker(page.get(), 2);
        QCOMPARE(infoWindowPicture(page.get()), DEFAULT_PICTURE);

        clickMarker(page.get(), 0);
        QCOMPARE(infoWindowText(page.get(), QStringLiteral("td[style*=\"#FF0000\"]")),
                 TRICKY_PLAY.handle);
        QCOMPARE(infoWindowText(page.get(), QStringLiteral("b")), TRICKY_PLAY.title);
        QCOMPARE(infoWindowText(page.get(), QStringLiteral("td[height=\"30\"]")),
                 TRICKY_PLAY.title + QStringLiteral(" by ") + TRICKY_PLAY.artist);
        QCOMPARE(infoWindowPicture(page.get()), TRICKY_PLAY.thumbnail);
        QCOMPARE(js(page.get(), QStringLiteral(
                     "document.querySelectorAll('.leaflet-popup-content img').length")).toInt(), 3);
        QCOMPARE(urls.count(), 0);

        clickElement(page.get(), QStringLiteral(".leaflet-popup-content .video_search_btn"));
        QCOMPARE(urls.count(), 1);
        const QUrl sent = urls.first().first().toUrl();
        QCOMPARE(sent, QUrl(CUrlDispatcher::searchVideoUrl(TRICKY_PLAY.artist, TRICKY_PLAY.title)));
        QCOMPARE(CUrlDispatcher::queryValue(sent, QStringLiteral("artist")), TRICKY_PLAY.artist);
        QCOMPARE(CUrlDispatcher::queryValue(sent, QStringLiteral("title")), TRICKY_PLAY.title);
    }

    // A listener's picture reaches the info window within the bounds of every picture of the
    // program, however its address answers.
    void listenersPictureIsBounded_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<bool>("toPipe");     // the answer redirects to a named pipe
        QTest::addColumn<int>("shownWidth");  // 0: refused
        const int side = CPictureReader::MAX_SIDE;
        const auto typed = [](const QByteArray& picture, const QByteArray& type) {
            return HttpAnswer(200, picture).withHeader("Content-Type", type);
        };
        const auto png = [&typed](const QSize& size) {
            return typed(Test::blackPngOf(size), "image/png");
        };
        const QByteArray tooWide = Test::blackPngOf(QSize(side + 1, 2));
        QTest::newRow("redirected to a local file") << HttpAnswer(302) << true << 0;
        QTest::newRow("declaring 20000 x 20000") << png(QSize(20000, 20000)) << false << 0;
        QTest::newRow("a pixel too wide") << png(QSize(side + 1, 2)) << false << 0;
        QTest::newRow("the longest side") << png(QSize(side, 2)) << false << side;
        QTest::newRow("BMP, run-length encoded, declaring 20000 x 20000")
            << typed(Test::bmpOf(20000, 20000), "image/bmp") << false << 0;
        QTest::newRow("redirected to a data: PNG")
            << HttpAnswer(302).withHeader("Location", Test::dataAddress("image/png", tooWide))
            << false << 0;
        QTest::newRow("SVG showing a data: PNG")
            << typed(Test::svgShowing(tooWide, QSize(USER_PICTURE_PIXELS, USER_PICTURE_PIXELS)),
                     "image/svg+xml")
            << false << 0;
        QTest::newRow("GIF whose first frame is wider than its screen")
            << typed(Test::gifOf(QSize(1, 1), {QSize(side + 1, 1)}), "image/gif") << false << 0;
    }

    void listenersPictureIsBounded()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(bool, toPipe);
        QFETCH(int, shownWidth);
        Test::FifoTrap pipe;
        QVERIFY(pipe.isValid());
        const QByteArray picturePath = "/pictures/listener.png";
        m_server.setAnswer(picturePath,
                           toPipe ? answer.withHeader("Location", pipe.url().toEncoded()) : answer);
        Play play = PLAIN_PLAY;
        play.thumbnail = m_server.url(picturePath).toString();
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);
        QVERIFY(searchMarkers(page.get(), {play}));
        clickMarker(page.get(), 0);
        QCOMPARE(infoWindowPicture(page.get()), play.thumbnail);
        QTRY_VERIFY_WITH_TIMEOUT(js(page.get(), QStringLiteral(
                                     "document.querySelector('.leaflet-popup-content img').complete"))
                                     .toBool(),
                                 MAP_TIMEOUT_MS);
        QVERIFY(!pipe.wasOpened());
        QCOMPARE(js(page.get(), QStringLiteral(
                     "document.querySelector('.leaflet-popup-content img').naturalWidth")).toInt(),
                 shownWidth);
    }

    // The map's script comes from the services host, and the page's address is local (qrc:), which
    // the web engine would let reach local files: a video that the script makes opens none (a
    // named pipe there would hold the interface until somebody writes to it).
    void scriptsVideoOpensNoLocalFile()
    {
        Test::FifoTrap pipe;
        QVERIFY(pipe.isValid());
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);

        js(page.get(), QStringLiteral("var video = document.createElement('video');"
                                      "video.autoplay = true; video.src = '%1';"
                                      "document.body.appendChild(video);")
                           .arg(pipe.url().toString()));

        QVERIFY(QTest::qWaitFor(
            [&] {
                return pipe.wasOpened() || js(page.get(), QStringLiteral("!!video.error")).toBool();
            },
            MAP_TIMEOUT_MS));
        QVERIFY(!pipe.wasOpened());
    }

    // An open info window holds the search off (a running one too) until the map has moved.
    void infoWindowHoldsTheSearchOff()
    {
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);
        QVERIFY(searchMarkers(page.get(), {TRICKY_PLAY, PLAIN_PLAY}));
        m_server.setAnswer(MARKERS_PATH, HttpAnswer(200, NO_MARKERS).held());
        const int searches = requestsTo(MARKERS_PATH).size();
        expire(page->searchTimer());
        QVERIFY(waitForRequestTo(MARKERS_PATH, searches + 1));
        QCOMPARE(page->title(), QStringLiteral("Map (Searching Melodara Users...)"));

        clickMarker(page.get(), 0);
        QCOMPARE(page->title(), QStringLiteral("Map"));
        QVERIFY(!page->searchTimer().isActive());
        // The search was given up: its answer finds nobody to take it.
        QTRY_COMPARE(m_server.openConnections(), 0);
        QCOMPARE(m_server.release(), 0);
        QCOMPARE(markerCount(page.get()), 2);

        js(page.get(), QStringLiteral("map.setCenter(new GLatLng(48.7, 2.2));"));
        QVERIFY(!page->searchTimer().isActive());
        js(page.get(), QStringLiteral("map.closeInfoWindow();"));
        QVERIFY(page->searchTimer().isActive());
    }

    void worldViewFindsTheSongEverywhere()
    {
        auto page = loadedMap(48.85169, 2.34872);
        QVERIFY(page);
        QVERIFY(searchMarkers(page.get(), {TRICKY_PLAY}));
        clickMarker(page.get(), 0);
        clickElement(page.get(), QStringLiteral(".leaflet-popup-content .world_view_btn"));
        QVERIFY(isCentredOn(page.get(), 0, 0));
        QCOMPARE(js(page.get(), QStringLiteral("map.getZoom()")).toInt(), 1);
        QCOMPARE(markerCount(page.get()), 0);
        QVERIFY(page->searchTimer().isActive());

        const int searches = requestsTo(MARKERS_PATH).size();
        expire(page->searchTimer());
        QVERIFY(waitForRequestTo(MARKERS_PATH, searches + 1));
        QCOMPARE(lastQuery(MARKERS_PATH),
                 "artist=" + QUrl::toPercentEncoding(TRICKY_PLAY.artist) + "&title="
                     + QUrl::toPercentEncoding(TRICKY_PLAY.title)
                     + "&lat=0&long=0&radius=24859&max=50&device=");
    }

    // The page's events as the page sends them, without a map.
    void pageEventsSteerTheSearch_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QByteArray>("query");  // empty: no search waits

        const QString worldView = QStringLiteral(
            "mdmap://onworldviewbtnclick?artist=Zo%C3%AB%20%26%20the%20Tide&title=Saltwater");
        const QByteArray songEverywhere =
            "artist=Zo%C3%AB%20%26%20the%20Tide&title=Saltwater&lat=0&long=0&radius=24859";
        QTest::newRow("moved") << QStringList{"mdmap://onmoveend?lat=48.85&lng=2.34"}
                               << QByteArray("artist=&title=&lat=48.85&long=2.34&radius=10");
        QTest::newRow("zoomed") << QStringList{"mdmap://onzoomend?lat=-1.5&lng=2.5&zoom=7"}
                                << QByteArray("artist=&title=&lat=-1.5&long=2.5&radius=10");
        // A place that is missing or off the map keeps the centre where it was.
        const QString moved = QStringLiteral("mdmap://onmoveend?lat=48.85&lng=2.34");
        const QByteArray keptCentre("artist=&title=&lat=48.85&long=2.34&radius=10");
        QTest::newRow("unreadable place") << QStringList{moved, "mdmap://onmoveend?lat=north&lng=2.5"}
                                          << keptCentre;
        QTest::newRow("no latitude") << QStringList{moved, "mdmap://onmoveend?lng=2.5"} << keptCentre;
        QTest::newRow("no place at all") << QStringList{moved, "mdmap://onzoomend?zoom=3"} << keptCentre;
        QTest::newRow("latitude not a number")
            << QStringList{moved, "mdmap://onmoveend?lat=nan&lng=2.5"} << keptCentre;
        QTest::newRow("longitude infinite")
            << QStringList{moved, "mdmap://onzoomend?lat=1&lng=-inf&zoom=3"} << keptCentre;
        QTest::newRow("latitude past the pole")
            << QStringList{moved, "mdmap://onmoveend?lat=90.5&lng=2.5"} << keptCentre;
        QTest::newRow("longitude past the date line")
            << QStringList{moved, "mdmap://onmoveend?lat=1&lng=180.5"} << keptCentre;
        QTest::newRow("poles and date line") << QStringList{"mdmap://onmoveend?lat=-90&lng=180"}
                                             << QByteArray("artist=&title=&lat=-90&long=180&radius=10");
        QTest::newRow("loaded") << QStringList{"mdmap://onload"}
                                << QByteArray("artist=&title=&lat=0&long=0&radius=10");
        QTest::newRow("other scheme") << QStringList{"http://onmoveend?lat=1&lng=2"} << QByteArray();
        QTest::newRow("other event") << QStringList{"mdmap://onsomething?lat=1&lng=2"}
                                     << QByteArray();
        QTest::newRow("info window during the wait")
            << QStringList{"mdmap://onmoveend?lat=1&lng=2", "mdmap://oninfowindowopen"}
            << QByteArray();
        QTest::newRow("info window closed")
            << QStringList{"mdmap://onmoveend?lat=1&lng=2", "mdmap://oninfowindowopen",
                           "mdmap://oninfowindowclose"}
            << QByteArray();
        QTest::newRow("world view") << QStringList{worldView} << songEverywhere;
        QTest::newRow("world view zoomed to the world")
            << QStringList{worldView, "mdmap://onzoomend?lat=0&lng=0&zoom=1"} << songEverywhere;
        QTest::newRow("world view moved")
            << QStringList{worldView, "mdmap://onmoveend?lat=10&lng=20"}
            << QByteArray("artist=Zo%C3%AB%20%26%20the%20Tide&title=Saltwater&lat=10&long=20&radius=24859");
        QTest::newRow("world view zoomed in")
            << QStringList{worldView, "mdmap://onzoomend?lat=10&lng=20&zoom=5"}
            << QByteArray("artist=&title=&lat=10&long=20&radius=10");
    }

    void pageEventsSteerTheSearch()
    {
        QFETCH(QStringList, events);
        QFETCH(QByteArray, query);
        CMapPage page;
        for (const QString& event : events)
            page.onJSEvent(event);
        QCOMPARE(page.searchTimer().isActive(), !query.isEmpty());
        if (query.isEmpty())
            return;
        const int before = requestsTo(MARKERS_PATH).size();
        expire(page.searchTimer());
        QVERIFY(waitForRequestTo(MARKERS_PATH, before + 1));
        QCOMPARE(lastQuery(MARKERS_PATH), query + "&max=50&device=");
    }

    // The page's distance, in miles, is the radius searched, from 10 miles to round the earth.
    void searchRadiusIsTheDistanceWithinBounds_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<int>("radius");
        QTest::newRow("close up") << "3.9" << 10;
        QTest::newRow("a city") << "1234.9" << 1234;
        QTest::newRow("just past round the earth") << "24859.9" << 24859;
        QTest::newRow("a million million miles") << "1e12" << 24859;
        QTest::newRow("negative") << "-5" << 10;
        QTest::newRow("not a number") << "NaN" << 10;
        QTest::newRow("no map yet") << "undefined" << 10;
    }

    void searchRadiusIsTheDistanceWithinBounds()
    {
        QFETCH(QString, distance);
        QFETCH(int, radius);
        auto page = recordingMap(distance);
        page->onJSEvent(QStringLiteral("mdmap://onmoveend?lat=48.85&lng=2.34"));
        const int before = requestsTo(MARKERS_PATH).size();
        expire(page->searchTimer());
        QVERIFY(waitForRequestTo(MARKERS_PATH, before + 1));
        QCOMPARE(lastQuery(MARKERS_PATH), "artist=&title=&lat=48.85&long=2.34&radius="
                                              + QByteArray::number(radius) + "&max=50&device=");
    }

    // Every usable point of the answer is drawn, up to the 50 asked for, with the listener's
    // picture when it comes from the web or the program's own resources.
    void answerIsDrawnUpToTheMarkersAskedFor_data()
    {
        QTest::addColumn<QList<Play>>("plays");
        QTest::addColumn<QStringList>("drawn");
        const auto withPicture = [](const QString& picture) {
            return QList<Play>{{1, 2, QStringLiteral("A"), QStringLiteral("T"), QString(), picture}};
        };
        const auto drawnWith = [](const QString& picture) { return QStringList{"1|" + picture}; };
        for (const char* picture : {"http://127.0.0.1:1/me.png", "https://127.0.0.1:1/me.png",
                                    "HTTP://127.0.0.1:1/ME.PNG", "qrc:/res_app/img/map_marker.png"})
            QTest::newRow(picture) << withPicture(QLatin1String(picture)) << drawnWith(QLatin1String(picture));
        for (const char* picture : {"file:///tmp/picture.png", "/tmp/picture.png", "me.png",
                                    "ftp://127.0.0.1/me.png", "javascript:alert(1)"})
            QTest::newRow(picture) << withPicture(QLatin1String(picture)) << drawnWith(QString());

        QList<Play> many;
        QStringList first50;
        for (int point = 0; point < 60; ++point) {
            many.append({double(point), 0, QStringLiteral("A"), QStringLiteral("T"), QString(), QString()});
            if (point < 50)
                first50 << QString::number(point) + QLatin1Char('|');
        }
        QTest::newRow("60 points for 50 asked for") << many << first50;
    }

    void answerIsDrawnUpToTheMarkersAskedFor()
    {
        QFETCH(QList<Play>, plays);
        QFETCH(QStringList, drawn);
        auto page = recordingMap();
        m_server.setAnswer(MARKERS_PATH, HttpAnswer(200, markersXml(plays)));
        expire(page->searchTimer());
        QTRY_COMPARE(drawnOn(page.get()), drawn);
    }

    // The whole road on the local services: a city's plays come as markers, the nearest first,
    // with its listener's picture from the service.
    void cityPlaysAppearFromTheLocalServer_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("markers");
        QTest::addColumn<QString>("nearestPlay");
        QTest::newRow("New York") << NEW_YORK_ROW << MARKERS_ASKED_FOR
                                  << "Sal y Arena by Ana & Los Vientos";
        QTest::newRow("Paris") << PARIS_ROW << MARKERS_ASKED_FOR
                               << "Small Hours Waltz by Rafael Okonkwo";
    }

    void cityPlaysAppearFromTheLocalServer()
    {
        QFETCH(int, row);
        QFETCH(int, markers);
        QFETCH(QString, nearestPlay);
        Test::LocalServer server;
        QVERIFY(server.start());
        CServiceHosts::setLyricsHost(server.hostAndPort());
        ShownTab shown;
        CMapPage* pMap = openCityMap(shown, row);
        const bool loaded = pMap != nullptr;
        if (loaded) {
            QTRY_COMPARE_WITH_TIMEOUT(markerCount(pMap), markers, MAP_TIMEOUT_MS);
            clickMarker(pMap, 0);
            QCOMPARE(infoWindowText(pMap, QStringLiteral("td[height=\"30\"]")), nearestPlay);
            QTRY_VERIFY(hasListenerPicture(pMap));
        }
        CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
        QVERIFY(loaded);
        QVERIFY(server.stop());
    }
};

MELODARA_TEST_MAIN(TestMapPage)
#include "tst_mappage.moc"
