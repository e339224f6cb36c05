// The local services' web assets, served over HTTP as the server serves them: the web video
// player page playing the generated clips in the web engine, and the map script drawing the
// community map with Leaflet and the generated tiles. The pages load through the network access
// of the program's web pages, with its bounds.
#include "tests/support/testmain.h"
#include "ui/cwebnetworkaccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

#include <memory>

namespace {

// Upper bound in milliseconds for each wait on the page's events or the server's answers; video
// playback and tile loading run asynchronously, so every check of them polls up to this limit.
constexpr int eventTimeoutMs = 20000;
// Every RecordedPage gets this viewport, so the map and the player are laid out at the same size
// in every test.
const QSize viewportSize(800, 480);

// Resolves against the folder of this source file as the compiler named it, then goes one level
// up; for example "services/www/mobile/" becomes "<folder of this file>/../services/www/mobile/".
// If __FILE__ is relative, absolutePath resolves it against the current directory.
QString sourceDir(const QString& path)
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../") + path;
}

// The tests live in <build>/tests, the generated assets in <build>/services/generated.
QString generatedDir(const QString& path)
{
    // Unlike sourceDir, this depends on where the test executable runs, not on where this file
    // sits.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../services/generated/")
           + path;
}

// Picks the type from the suffix of the URL path, which no longer has its query. The first
// matching entry wins, and anything unlisted gets the generic binary type; for example
// "/tiles/5/16/11.png" gives "image/png".
QByteArray contentType(const QString& path)
{
    // Built once, on first call, and kept in list order so the lookup order is fixed.
    static const QList<QPair<QString, QByteArray>> types = {
        {QStringLiteral(".html"), "text/html; charset=utf-8"},
        {QStringLiteral(".js"), "application/javascript"},
        {QStringLiteral(".css"), "text/css"},
        {QStringLiteral(".png"), "image/png"},
        {QStringLiteral(".ogv"), "video/ogg"}};
    for (const auto& [suffix, type] : types) {
        if (path.endsWith(suffix))
            return type;
    }
    return "application/octet-stream";
}

// Serves files like the local server does: folders mounted under address prefixes and single
// files under exact paths; one request per connection.
class FileServer
{
public:
    // The signal is connected before listening so that no early connection is missed. Listening
    // without a port lets the system pick a free one on the loopback interface only. Returns false
    // if listening fails.
    bool start()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { acceptConnections(); });
        return m_server.listen(QHostAddress::LocalHost);
    }

    // Matches the LocalHost address used by start; before start the port would be 0.
    QString origin() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    // A prefix ending in '/' mounts a folder, any other prefix one exact file. Mounting the same
    // prefix again replaces its target.
    void mount(const QString& prefix, const QString& target) { m_mounts[prefix] = target; }
    // After this, requests under the prefix find no file and are answered 404.
    void unmount(const QString& prefix) { m_mounts.remove(prefix); }

    // "STATUS PATH" of every answer so far.
    QStringList answered() const { return m_answered; }

private:
    // One newConnection signal can stand for several sockets, so all pending ones are drained
    // here. Each socket gets its own buffer, shared by the copies of the lambda, because a request
    // can arrive over several reads. Only the header end is awaited, and any request body is
    // ignored.
    void acceptConnections()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            // The socket deletes itself once the server's disconnectFromHost completes.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Using the socket as context ties the connection's lifetime to the socket's.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                if (request->contains("\r\n\r\n"))
                    answer(socket, *request);
            });
        }
    }

    // Any path containing ".." maps to nothing. Mounts are tried in the map's sorted key order: an
    // exact key returns its target, and a folder key returns its target plus the rest of the path.
    // For example "/tiles/5/16/11.png" gives generatedDir("tiles/") + "5/16/11.png", while
    // "/maps/x" matches nothing because "/maps" has no trailing slash. An empty result means 404.
    QString fileFor(const QString& path) const
    {
        if (path.contains(QStringLiteral("..")))
            return {};
        for (auto mount = m_mounts.cbegin(); mount != m_mounts.cend(); ++mount) {
            if (path == mount.key())
                return mount.value();
            if (mount.key().endsWith(QLatin1Char('/')) && path.startsWith(mount.key()))
                return mount.value() + path.mid(mount.key().size());
        }
        return {};
    }

    // The target is the second space-separated word of the request line. From "GET
    // /mobile/maemo/mdytbplayer.html?id=Song-1 HTTP/1.1", QUrl keeps only the path
    // "/mobile/maemo/mdytbplayer.html", which the "/mobile/" folder mount serves. value(1) yields
    // an empty target if the line has no second word.
    void answer(QTcpSocket* socket, const QByteArray& request)
    {
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        const QString path = QUrl(QString::fromUtf8(target)).path();
        QFile file(fileFor(path));
        // An empty name counts as not found without trying to open anything; an existing file that
        // fails to open is also answered 404.
        const bool found = !file.fileName().isEmpty() && file.open(QIODevice::ReadOnly);
        const QByteArray status = found ? "200 OK" : "404 Not Found";
        const QByteArray body = found ? file.readAll() : QByteArray();
        // Records only the three-digit code and the path, for example "404 /media/clips/bars.ogv",
        // so tests can match answers by pattern.
        m_answered << QString::fromLatin1(status.left(3)) + QLatin1Char(' ') + path;
        // The whole answer goes out at once with an exact Content-Length. disconnectFromHost waits
        // for pending writes before closing, which keeps the one-request-per-connection rule
        // without cutting off the body.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + contentType(path)
                      + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    // Keyed by address prefix, holding the file or folder path each prefix maps to.
    QMap<QString, QString> m_mounts;
    // Grows over the whole run and is never cleared, so later tests also see the answers given to
    // earlier ones.
    QStringList m_answered;
};

// %1 is the video id and %2 the play flag ("true" or "false"); the fixed 320x240 size is what the
// first player test reads back from the video element.
const QString playerAddress =
    QStringLiteral("/mobile/maemo/mdytbplayer.html?id=%1&play=%2&width=320&height=240");
// Addresses the player reports through jsEventsListener. By these constants, state 5 is cued, 1
// playing, 2 paused and 0 ended.
const QString onReady = QStringLiteral("mdytbplayer://onready");
const QString cued = QStringLiteral("mdytbplayer://onstatechanged?state=5");
const QString playing = QStringLiteral("mdytbplayer://onstatechanged?state=1");
const QString paused = QStringLiteral("mdytbplayer://onstatechanged?state=2");
const QString ended = QStringLiteral("mdytbplayer://onstatechanged?state=0");
// Evaluates to a string such as "320x240" read from the video element's attributes.
const QString videoSize =
    QStringLiteral("var v = document.getElementById('player'); v.width + 'x' + v.height");
const QString videoMuted = QStringLiteral("document.getElementById('player').muted");

// QString::arg replaces both %1 placeholders with the server origin: the script address of the G*
// API and the marker image. Listeners are added only after the first setCenter, so the only event
// on loading is "onload". click() dispatches a synthetic mouse event because the test has no real
// input.
const QString mapPage = QStringLiteral(R"html(<html><head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<script type="text/javascript" src="%1/maps?file=api&amp;v=2.121&amp;key=TestKey"></script>
<script type="text/javascript">
var map = null;
function record(text) { jsEventsListener.onJSEvent(text); }
function loadMap() {
  if (!GBrowserIsCompatible())
    return;
  map = new GMap2(document.getElementById("map_canvas"));
  map.addControl(new GMapTypeControl());
  map.addControl(new GLargeMapControl());
  map.setCenter(new GLatLng(48.85, 2.34), 9);
  GEvent.addListener(map, "moveend", function () {
    record("moveend " + map.getCenter().lat().toFixed(2) + " " + map.getCenter().lng().toFixed(2));
  });
  GEvent.addListener(map, "zoomend", function (from, to) { record("zoomend " + from + " " + to); });
  GEvent.addListener(map, "infowindowopen", function () { record("infowindowopen"); });
  GEvent.addListener(map, "infowindowclose", function () { record("infowindowclose"); });
  map.getInfoWindow();
  record("onload");
}
function addMarker(lat, lng, text) {
  var icon = new GIcon();
  icon.image = "%1/leaflet/images/marker-icon.png";
  icon.iconSize = new GSize(20, 20);
  icon.iconAnchor = new GPoint(5, 30);
  icon.infoWindowAnchor = new GPoint(5, 1);
  icon.infoShadowAnchor = new GPoint(2, 29);
  var marker = new GMarker(new GLatLng(lat, lng), icon);
  GEvent.addListener(marker, "click", function () {
    record("click");
    marker.openInfoWindowHtml("<b>" + text + "</b>");
  });
  map.addOverlay(marker);
}
function click(element) {
  var event = document.createEvent("MouseEvents");
  event.initMouseEvent("click", true, true, window, 1, 0, 0, 0, 0,
                       false, false, false, false, 0, null);
  element.dispatchEvent(event);
}
</script></head>
<body style="margin:0" onload="loadMap()" onunload="GUnload()">
<div id="map_canvas" style="width:400px;height:300px"></div>
</body></html>)html");

// Clicks the first marker icon Leaflet has drawn, which runs the marker's "click" listener.
const QString clickMarker =
    QStringLiteral("click(document.querySelector('.leaflet-marker-icon'));");
const QString infoWindowHidden = QStringLiteral("map.getInfoWindow().isHidden()");

} // namespace

// The window object "jsEventsListener" of the pages: records what they report.
class EventRecorder : public QObject
{
    Q_OBJECT

public:
    // Kept in arrival order; tests clear it between steps so each check sees only the events of
    // its own calls.
    QStringList events;

public slots:
    // Buffering comes and goes with the loading speed, so it is left out.
    void onJSEvent(const QString& text)
    {
        // Only the exact buffering address is dropped; every other report, including unknown ones,
        // is kept.
        if (text != QLatin1String("mdytbplayer://onstatechanged?state=3"))
            events << text;
    }
};

// A web page with the recorder installed as "jsEventsListener".
class RecordedPage
{
public:
    // The network access is installed before any load, so every request of the page goes through
    // it. Each load clears the window objects, so the recorder is added again whenever that
    // happens; this connection must exist before the first load.
    RecordedPage()
    {
        Orvik::CWebNetworkAccess::install(&m_page);
        m_page.setViewportSize(viewportSize);
        QObject::connect(m_page.mainFrame(), &QWebFrame::javaScriptWindowObjectCleared,
                         &m_recorder, [this] {
                             m_page.mainFrame()->addToJavaScriptWindowObject(
                                 QStringLiteral("jsEventsListener"), &m_recorder);
                         });
    }

    QWebFrame* frame() { return m_page.mainFrame(); }
    QVariant run(const QString& script) { return frame()->evaluateJavaScript(script); }
    QStringList& events() { return m_recorder.events; }
    // Counts exact matches only, so a repeated "playing" state counts once per report.
    int count(const QString& event) const { return m_recorder.events.count(event); }

private:
    QWebPage m_page;
    EventRecorder m_recorder;
};

class TestWebAssets : public QObject
{
    Q_OBJECT

private slots:
    // Checks one sample file from each generated set and fails early if the assets were never
    // built. The "/maps" mount is the single API file, the rest are folders, and Leaflet comes
    // from the system's shared script folder. "/media/" is left to init because one data row
    // removes it.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(generatedDir(QStringLiteral("media/clips/bars.ogv"))),
                 "the generated clips are missing");
        QVERIFY2(QFile::exists(generatedDir(QStringLiteral("tiles/5/31/31.png"))),
                 "the generated tiles are missing");
        m_server.mount(QStringLiteral("/maps"),
                       sourceDir(QStringLiteral("services/www/maps/api.js")));
        m_server.mount(QStringLiteral("/mobile/"),
                       sourceDir(QStringLiteral("services/www/mobile/")));
        m_server.mount(QStringLiteral("/leaflet/"),
                       QStringLiteral("/usr/share/javascript/leaflet/"));
        m_server.mount(QStringLiteral("/tiles/"), generatedDir(QStringLiteral("tiles/")));
        QVERIFY(m_server.start());
    }

    // Runs before every test function and every data row, so the unmount in the "clip not found"
    // row lasts only for that row.
    void init()
    {
        m_server.mount(QStringLiteral("/media/"), generatedDir(QStringLiteral("media/")));
    }

    // With play=false the page reports onready and then cued, so the later indexes are fixed: 2
    // playing, 3 paused, 4 and 5 playing and ended, 6 the restart.
    void playerFollowsTheProgramsCalls()
    {
        RecordedPage page;
        page.frame()->load(playerUrl(QStringLiteral("Song-1"), false));
        QTRY_COMPARE_WITH_TIMEOUT(page.events(), QStringList({onReady, cued}), eventTimeoutMs);
        QCOMPARE(page.run(videoSize), QVariant(QStringLiteral("320x240")));
        // The generated clip lasts about six seconds; half a second of slack allows for how the
        // duration is read.
        QVERIFY(qAbs(page.run(QStringLiteral("getDuration();")).toDouble() - 6.0) < 0.5);

        page.run(QStringLiteral("play();"));
        // value(2) is empty until the third event arrives, so the macro keeps polling instead of
        // failing on a short list.
        QTRY_COMPARE_WITH_TIMEOUT(page.events().value(2), playing, eventTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(currentTime(page) > 0.2, eventTimeoutMs);

        page.run(QStringLiteral("pause();"));
        QTRY_COMPARE_WITH_TIMEOUT(page.events().value(3), paused, eventTimeoutMs);
        page.run(QStringLiteral("seekTo(3);"));
        QTRY_COMPARE_WITH_TIMEOUT(currentTime(page), 3.0, eventTimeoutMs);
        // Waits, with the default QTRY timeout, for the seek to settle before the event count is
        // checked.
        QTRY_VERIFY(!page.run(QStringLiteral("document.getElementById('player').seeking"))
                         .toBool());
        QCOMPARE(page.events().size(), 4);  // a seek keeps a paused video paused

        page.run(QStringLiteral("setSize(200,150); mute();"));
        QCOMPARE(page.run(videoSize), QVariant(QStringLiteral("200x150")));
        QCOMPARE(page.run(videoMuted), QVariant(true));
        page.run(QStringLiteral("unMute();"));
        QCOMPARE(page.run(videoMuted), QVariant(false));

        // Seeking to half a second before the end makes "ended" arrive without waiting for the
        // whole clip.
        page.run(QStringLiteral("play(); seekTo(getDuration() - 0.5);"));
        QTRY_COMPARE_WITH_TIMEOUT(page.events().mid(4), QStringList({playing, ended}),
                                  eventTimeoutMs);

        // The program stops without hearing back, and restarts with "seekTo(0);".
        page.run(QStringLiteral("stop();"));
        page.run(QStringLiteral("seekTo(0);"));
        QTRY_COMPARE_WITH_TIMEOUT(page.events().mid(6), QStringList({playing}), eventTimeoutMs);
        // Staying below 3 seconds shows playback restarted from the start rather than from the
        // end.
        QVERIFY(currentTime(page) < 3.0);
    }

    // The program reloads a stuck video at its last position and restarts its watchdog on the
    // next "playing" state; a second video is started the same way from 0.
    void loadVideoPlaysFromThePositionAndReportsPlayingAgain()
    {
        // With play=true the page reports playing right after onready, with no cued state in
        // between.
        RecordedPage page;
        page.frame()->load(playerUrl(QStringLiteral("Song-1"), true));
        QTRY_COMPARE_WITH_TIMEOUT(page.events(), QStringList({onReady, playing}), eventTimeoutMs);

        // The position is given as the string "4" here and as the number 0 below; both forms are
        // passed to loadVideo.
        page.run(QStringLiteral("loadVideo(\"Song-1\",\"4\");"));
        QTRY_COMPARE_WITH_TIMEOUT(page.count(playing), 2, eventTimeoutMs);
        QVERIFY(currentTime(page) >= 4.0);

        page.run(QStringLiteral("loadVideo(\"Song-2\",0);"));
        QTRY_COMPARE_WITH_TIMEOUT(page.count(playing), 3, eventTimeoutMs);
        // Below 4 seconds shows the second video began at 0 instead of keeping the first one's
        // position.
        QVERIFY(currentTime(page) < 4.0);
        QVERIFY(!page.events().contains(paused));
    }

    // Each row gives the id in the page address, an optional script run once the page is cued,
    // whether "/media/" stays mounted, and the one error event expected. Code 2 covers unusable
    // ids and code 100 a clip the server answers 404 for.
    void videosThatCannotPlayRaiseErrors_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("clipsServed");
        QTest::addColumn<QString>("error");

        const QString invalid = QStringLiteral("mdytbplayer://onerror?code=2");
        // An empty id leaves "id=&play=false" in the address.
        QTest::newRow("empty id") << QString() << QString() << true << invalid;
        QTest::newRow("malformed id")
            << QStringLiteral("no%20such%20video") << QString() << true << invalid;
        QTest::newRow("empty id loaded later")
            << QStringLiteral("Song-1") << QStringLiteral("loadVideo(\"\",0);") << true << invalid;
        QTest::newRow("clip not found") << QStringLiteral("Song-1") << QString() << false
                                        << QStringLiteral("mdytbplayer://onerror?code=100");
    }

    // For rows with a script the test first waits for cued, so the error comes from the script's
    // loadVideo and not from loading the page.
    void videosThatCannotPlayRaiseErrors()
    {
        QFETCH(QString, id);
        QFETCH(QString, script);
        QFETCH(bool, clipsServed);
        QFETCH(QString, error);

        if (!clipsServed)
            m_server.unmount(QStringLiteral("/media/"));
        RecordedPage page;
        page.frame()->load(playerUrl(id, false));
        QTRY_COMPARE_WITH_TIMEOUT(page.events().value(0), onReady, eventTimeoutMs);
        if (!script.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(page.events().value(1), cued, eventTimeoutMs);
            page.run(script);
        }
        // The list holds at least onready here; last() is polled until the error is the newest
        // event.
        QTRY_COMPARE_WITH_TIMEOUT(page.events().last(), error, eventTimeoutMs);
        // Exactly one error event, so the failure is reported once and not repeated.
        QCOMPARE(page.events().filter(QStringLiteral("onerror")).size(), 1);
    }

    // The first check lists every G* name the page's API script should define, joined by spaces;
    // an empty string means all are present.
    void mapScriptDrawsTheMapWithLeafletAndTheTiles()
    {
        RecordedPage page;
        loadMap(page);
        const QString missing = page.run(QStringLiteral(
            "['GMap2','GLatLng','GIcon','GSize','GPoint','GMarker','GEvent','GMapTypeControl',"
            "'GLargeMapControl','GBrowserIsCompatible','GUnload']"
            ".filter(function (name) { return !window[name]; }).join(' ')")).toString();
        QCOMPARE(missing, QString());
        // Leaflet's style sheet is in force, and zoom 9 is drawn from the highest tiles.
        QCOMPARE(page.run(QStringLiteral("getComputedStyle("
                                         "document.querySelector('.leaflet-tile-pane')).position")),
                 QVariant(QStringLiteral("absolute")));
        QCOMPARE(page.run(countOf(QStringLiteral(".leaflet-control-zoom"))), QVariant(1));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_server.answered().contains(QStringLiteral("200 /tiles/5/16/11.png")), eventTimeoutMs);
        // Answers accumulate across tests, so only these three prefixes are checked; 404s for
        // "/media/" from the error test are not counted.
        const QRegularExpression missed(QStringLiteral("^404 /(leaflet|tiles|maps)"));
        QCOMPARE(m_server.answered().filter(missed), QStringList());

        // Returns south-west latitude and longitude, then north-east; the view must contain the
        // center set by loadMap.
        const QVariantList bounds = page.run(QStringLiteral(
            "var b = map.getBounds(); [b.getSouthWest().lat(), b.getSouthWest().lng(),"
            " b.getNorthEast().lat(), b.getNorthEast().lng()]")).toList();
        QCOMPARE(bounds.size(), 4);
        QVERIFY(bounds[0].toDouble() < 48.85 && 48.85 < bounds[2].toDouble());
        QVERIFY(bounds[1].toDouble() < 2.34 && 2.34 < bounds[3].toDouble());

        page.run(QStringLiteral("GUnload();"));
        // After GUnload no tile pane remains in the document.
        QCOMPARE(page.run(countOf(QStringLiteral(".leaflet-tile-pane"))), QVariant(0));
    }

    // Nothing is animated: every event has been sent when the call that caused it returns.
    void mapEventsFollowMovesZoomsAndInfoWindows()
    {
        RecordedPage page;
        loadMap(page);

        // From zoom 9 to 5, "zoomend" comes first with old and new levels, then "moveend" with the
        // center rounded by toFixed(2).
        page.run(QStringLiteral("map.setCenter(new GLatLng(34.02, -118.23), 5);"));
        QCOMPARE(page.events(), QStringList({QStringLiteral("zoomend 9 5"),
                                             QStringLiteral("moveend 34.02 -118.23")}));
        page.events().clear();
        // Without a zoom argument the level stays at 5; toFixed(2) gives "34.50 -118.00".
        page.run(QStringLiteral("map.setCenter(new GLatLng(34.5, -118.0));"));
        QCOMPARE(page.events(), QStringList({QStringLiteral("moveend 34.50 -118.00")}));
        QCOMPARE(page.run(QStringLiteral("map.getZoom()")), QVariant(5));

        page.run(QStringLiteral("addMarker(34.5, -118.0, 'Hello');"));
        // The GIcon's 20 by 20 size reaches the drawn icon as inline style.
        QCOMPARE(page.run(QStringLiteral("var i = document.querySelector('.leaflet-marker-icon');"
                                         " i.style.width + ' ' + i.style.height")),
                 QVariant(QStringLiteral("20px 20px")));
        page.events().clear();
        page.run(clickMarker);
        // Only the first two events are compared: the click and the window it opens.
        QCOMPARE(page.events().mid(0, 2),
                 QStringList({QStringLiteral("click"), QStringLiteral("infowindowopen")}));
        QCOMPARE(page.run(QStringLiteral(
                     "document.querySelector('.leaflet-popup-content').innerHTML")),
                 QVariant(QStringLiteral("<b>Hello</b>")));
        QCOMPARE(page.run(infoWindowHidden), QVariant(false));
        // The window points at the icon's info window anchor, (5, 1) from its top left corner.
        const QVariantList tip = page.run(QStringLiteral(
            "var icon = document.querySelector('.leaflet-marker-icon').getBoundingClientRect();"
            "var tip = document.querySelector('.leaflet-popup-tip').getBoundingClientRect();"
            "[tip.left + tip.width / 2 - icon.left, tip.bottom - icon.top]")).toList();
        QCOMPARE(tip.size(), 2);
        // One pixel of slack in each direction; on failure the message shows the measured offsets.
        QVERIFY2(qAbs(tip[0].toDouble() - 5) <= 1 && qAbs(tip[1].toDouble() - 1) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(tip[0].toString(), tip[1].toString())));

        page.events().clear();
        page.run(QStringLiteral("map.closeInfoWindow();"));
        QCOMPARE(page.events(), QStringList({QStringLiteral("infowindowclose")}));
        QCOMPARE(page.run(infoWindowHidden), QVariant(true));

        // The window is opened again and the events cleared, so clearOverlays is shown to report
        // the close of a window that is open.
        page.run(clickMarker);
        page.events().clear();
        page.run(QStringLiteral("map.clearOverlays();"));
        QCOMPARE(page.events(), QStringList({QStringLiteral("infowindowclose")}));
        QCOMPARE(page.run(countOf(QStringLiteral(".leaflet-marker-icon"))), QVariant(0));
    }

    // Longitude 190 wraps to 190 - 360 = -170 and -190 to 170, latitude 95 stops at 90, and a
    // third argument of true keeps both as given.
    void placesAreWrappedUnlessUnbounded_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        QTest::newRow("east of the date line") << QStringLiteral("10, 190")
                                               << QStringLiteral("10 -170");
        QTest::newRow("west of the date line") << QStringLiteral("10, -190")
                                               << QStringLiteral("10 170");
        QTest::newRow("past the pole") << QStringLiteral("95, 0") << QStringLiteral("90 0");
        QTest::newRow("unbounded") << QStringLiteral("95, 190, true") << QStringLiteral("95 190");
    }

    void placesAreWrappedUnlessUnbounded()
    {
        QFETCH(QString, place);
        QFETCH(QString, expected);
        RecordedPage page;
        loadMap(page);
        // For the first row this evaluates "new GLatLng(10, 190)" and expects "10 -170".
        const QString script = QStringLiteral("var p = new GLatLng(%1); p.lat() + ' ' + p.lng()");
        QCOMPARE(page.run(script.arg(place)), QVariant(expected));
    }

private:
    QUrl playerUrl(const QString& id, bool play) const
    {
        const QString playText = play ? QStringLiteral("true") : QStringLiteral("false");
        return QUrl(m_server.origin() + playerAddress.arg(id, playText));
    }

    static double currentTime(RecordedPage& page)
    {
        return page.run(QStringLiteral("getCurrentTime();")).toDouble();
    }

    // The selector goes inside single quotes, so it must not contain one itself.
    static QString countOf(const QString& selector)
    {
        return QStringLiteral("document.querySelectorAll('%1').length").arg(selector);
    }

    // The map page's way: HTML set with the base "qrc:/", the script from the service host.
    void loadMap(RecordedPage& page)
    {
        // The base is qrc:/, so the script and icon addresses need the full server origin to reach
        // the test server.
        page.frame()->setHtml(mapPage.arg(m_server.origin()), QUrl(QStringLiteral("qrc:/")));
        // Waits for exactly "onload", then clears it so each test starts with an empty list.
        QTRY_COMPARE_WITH_TIMEOUT(page.events(), QStringList({QStringLiteral("onload")}),
                                  eventTimeoutMs);
        page.events().clear();
    }

    // One server, with its mounts and answer log, serves every test of the run.
    FileServer m_server;
};

MELODARA_TEST_MAIN(TestWebAssets)
#include "tst_webassets.moc"
