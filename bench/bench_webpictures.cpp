// The community map's peak memory while a listener's picture shows in its info window, and how
// well the interface answers meanwhile, for a PNG of 120 x 90 (the ordinary case, the reference)
// and the pictures of the kind named as the argument:
// - png (the default): the largest PNG that a web page shows (4096 x 4096) and a PNG of 1.2 MB
//   that declares 20000 x 20000 pixels;
// - bmp: a BMP of a few bytes, its pixels run-length encoded, that declares 20000 x 20000;
// - gif: a GIF whose logical screen is 1 x 1 and whose first frame declares 20000 x 20000;
// - svg: an SVG picture of 120 x 90 that shows the PNG of 20000 x 20000, written into it as a
//   data: address;
// - redirected-png, redirected-gif: an address that redirects to that PNG, or that GIF, as a
//   data: address.
// Every picture of 20000 x 20000 is refused before it is decoded. The map, its script, Leaflet,
// the markers and the pictures come from the tests' fixture server in this process; the map is
// shown at the size of the program's page area, and painted while the info window is open.
// Memory: the process's peak resident size (VmHWM), reset before each picture, beside the resident
// size at rest before it. Answering: the longest gap of a 10 ms timer, and the pings that a thread
// sends to the interface every 100 ms that were not answered within 100 ms.
// Build with -DCMAKE_BUILD_TYPE=Release and run by hand. Exits 1 when a picture that should show
// did not, when a refused one showed, or when the kind is unknown.
#include "bench/guibenchmain.h"
#include "bench/memorymeter.h"
#include "core/cpicturereader.h"
#include "pages/cmappage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/communityfixture.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/picturefixture.h"
#include "tests/support/pngfixture.h"
#include "transport/cnetconnection.h"
#include "transport/cnetconnectionmanager.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace Orvik;
using Test::CommunityFixture;
using Test::HttpAnswer;
using Test::HttpFixtureServer;
using Test::MapPageScript;

namespace {

using Clock = std::chrono::steady_clock;

const int TIMEOUT_MS = 60000;
// How long the info window stays open with the picture.
const int SHOWN_MS = 2000;
const auto PING_INTERVAL = std::chrono::milliseconds(100);
const auto PING_DEADLINE = std::chrono::milliseconds(100);
const QSize ORDINARY_PICTURE(120, 90);
const QSize LARGEST_PICTURE(CPictureReader::MAX_SIDE, CPictureReader::MAX_SIDE);
const QSize HUGE_PICTURE(20000, 20000);
const QString INFO_WINDOW_PICTURE =
    QStringLiteral("document.querySelector('.leaflet-popup-content img')");

// A listener's picture, what its address answers, and the width that the info window shows of it
// (0: refused).
struct Picture
{
    QByteArray name;
    HttpAnswer answer;
    qint64 bytes;
    int shownWidth;
};

Picture pictureOf(const QByteArray& name, const QByteArray& bytes, const QByteArray& type,
                  int shownWidth)
{
    return {name, HttpAnswer(200, bytes).withHeader("Content-Type", type), bytes.size(),
            shownWidth};
}

Picture redirectionTo(const QByteArray& name, const QByteArray& type, const QByteArray& bytes)
{
    return {name, HttpAnswer(302).withHeader("Location", Test::dataAddress(type, bytes)),
            bytes.size(), 0};
}

// A frame with a colour table, whose pixels fill its first row: the decoders make the frame's
// pixels once they have a row of it.
QByteArray hugeGifFrame()
{
    return Test::gifOf(QSize(1, 1), {HUGE_PICTURE}, HUGE_PICTURE.width(), true);
}

// The pictures of the kind, after the ordinary one; none for a kind unknown.
QList<Picture> picturesOf(const QString& kind)
{
    const QByteArray png = "image/png";
    const QByteArray gif = "image/gif";
    QList<Picture> ordinary = {
        pictureOf("ordinary PNG", Test::pngOf(Qt::red, ORDINARY_PICTURE), png,
                  ORDINARY_PICTURE.width())};
    if (kind == QLatin1String("png"))
        return ordinary
               << pictureOf("PNG", Test::blackPngOf(HUGE_PICTURE), png, 0)
               << pictureOf("largest PNG", Test::blackPngOf(LARGEST_PICTURE), png,
                            LARGEST_PICTURE.width());
    if (kind == QLatin1String("bmp"))
        return ordinary << pictureOf("RLE8 BMP",
                                     Test::bmpOf(HUGE_PICTURE.width(), HUGE_PICTURE.height()),
                                     "image/bmp", 0);
    if (kind == QLatin1String("gif"))
        return ordinary << pictureOf("GIF frame", hugeGifFrame(), gif, 0);
    if (kind == QLatin1String("svg"))
        return ordinary << pictureOf(
                   "SVG of a data: PNG",
                   Test::svgShowing(Test::blackPngOf(HUGE_PICTURE), ORDINARY_PICTURE),
                   "image/svg+xml", 0);
    if (kind == QLatin1String("redirected-png"))
        return ordinary << redirectionTo("to a data: PNG", png, Test::blackPngOf(HUGE_PICTURE));
    if (kind == QLatin1String("redirected-gif"))
        return ordinary << redirectionTo("to a data: GIF", gif, hugeGifFrame());
    return QList<Picture>();
}

// Pings the interface from a thread of its own while it lives: each ping is a call queued to the
// interface's thread, answered when that thread runs it.
class Pinger
{
public:
    explicit Pinger(QObject* pInterface)
        : m_pInterface(pInterface)
        , m_thread([this] { run(); })
    {
    }

    // Stops pinging and lets the interface answer the last pings.
    void stop()
    {
        m_stopping = true;
        m_thread.join();
        Test::runEventLoop(int(PING_DEADLINE.count()));
    }

    int sent() const { return int(m_sent.size()); }

    int missed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int missed = 0;
        for (std::size_t ping = 0; ping < m_sent.size(); ++ping) {
            const bool answered = ping < m_answered.size() && m_answered[ping] != Clock::time_point();
            missed += answered && m_answered[ping] - m_sent[ping] <= PING_DEADLINE ? 0 : 1;
        }
        return missed;
    }

private:
    void run()
    {
        while (!m_stopping) {
            std::size_t ping = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ping = m_sent.size();
                m_sent.push_back(Clock::now());
                m_answered.push_back(Clock::time_point());
            }
            QMetaObject::invokeMethod(
                m_pInterface,
                [this, ping] {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_answered[ping] = Clock::now();
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(PING_INTERVAL);
        }
    }

    QObject* m_pInterface;
    mutable std::mutex m_mutex;
    std::vector<Clock::time_point> m_sent;
    std::vector<Clock::time_point> m_answered;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

QByteArray markerWithPicture(const QUrl& picture)
{
    return "<mapPoints><mapPoint><lat>48.86</lat><long>2.35</long><title>Velvet Hours</title>"
           "<artist>Marcus Vell</artist><handle>fan</handle><thumbnail>"
           + picture.toString().toHtmlEscaped().toUtf8() + "</thumbnail></mapPoint></mapPoints>";
}

bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, TIMEOUT_MS);
}

// A new map around Paris, shown and loaded, whose marker searches wait to be asked for.
bool openMap(CMapPage& map)
{
    CNetConnection connection;
    bool wait = false;
    connection.request(&wait);
    if (!waitFor([] {
            return CNetConnectionManager::getInstance()->getState()
                   == CNetConnectionManager::STATE_CONNECTED;
        }))
        return false;
    map.resize(CommunityFixture::PAGE_SIZE);
    map.show();
    map.setCenter(48.85, 2.35);
    return MapPageScript::waitForMap(&map);
}

// One marker whose info window shows the picture, painted, for a while; then the window closes.
// The width shown is 0 for a picture refused.
bool showPicture(CMapPage& map, HttpFixtureServer& server, const HttpAnswer& picture, int serial,
                 int* pShownWidth)
{
    const QByteArray picturePath = "/pictures/listener" + QByteArray::number(serial);
    server.setAnswer(picturePath, picture);
    server.setAnswer(CommunityFixture::MARKERS_PATH,
                     HttpAnswer(200, markerWithPicture(server.url(picturePath))));
    CommunityFixture::expire(map.searchTimer());
    if (!waitFor([&] {
            return MapPageScript::js(&map, QStringLiteral(
                "document.querySelectorAll('.leaflet-marker-icon').length")).toInt() == 1;
        }))
        return false;
    MapPageScript::js(&map, QStringLiteral("var event = document.createEvent('MouseEvents');"
                                           "event.initMouseEvent('click', true, true, window, 1,"
                                           " 0, 0, 0, 0, false, false, false, false, 0, null);"
                                           "document.querySelector('.leaflet-marker-icon')"
                                           ".dispatchEvent(event);"));
    if (!waitFor([&] { return MapPageScript::js(&map, INFO_WINDOW_PICTURE + ".complete").toBool(); }))
        return false;
    map.grab();
    Test::runEventLoop(SHOWN_MS);
    *pShownWidth = MapPageScript::js(&map, INFO_WINDOW_PICTURE + ".naturalWidth").toInt();
    MapPageScript::js(&map, QStringLiteral("map.closeInfoWindow();"));
    return true;
}

// Whether every picture showed as it should.
bool measureAll(const QString& kind)
{
    const QList<Picture> pictures = picturesOf(kind);
    if (pictures.isEmpty()) {
        std::printf("no pictures of the kind \"%s\"\n", qPrintable(kind));
        return false;
    }
    // The map's own messages and the refusal are logged each time; they are not what is measured.
    qInstallMessageHandler(Bench::silence);
    HttpFixtureServer server;
    CommunityFixture::serveMap(server);
    CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    int serial = 0;
    bool asExpected = true;
    for (const Picture& picture : pictures) {
        CMapPage map;
        if (!openMap(map)) {
            std::printf("the map did not load\n");
            return false;
        }
        int width = 0;
        Pinger pinger(&map);
        const Bench::Measure shown = Bench::measure(
            [&] { return showPicture(map, server, picture.answer, ++serial, &width); });
        pinger.stop();
        const bool showedAsExpected = shown.finished && width == picture.shownWidth;
        std::printf("%-20s (%5lld KB, shown %5d px wide): +%7.1f MB, peak %7.1f MB, "
                    "stall %4lld ms, pings missed %d of %d%s\n",
                    picture.name.constData(), picture.bytes / 1024, width,
                    Bench::megabytes(shown.peakKb - shown.restingKb),
                    Bench::megabytes(shown.peakKb), shown.stallMs, pinger.missed(),
                    pinger.sent(),
                    !shown.finished     ? "   (DID NOT FINISH)"
                    : showedAsExpected ? ""
                                       : "   (NOT SHOWN AS EXPECTED)");
        asExpected &= showedAsExpected;
    }
    return asExpected;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::runGuiBenchmark(argc, argv, [](const QStringList& arguments) {
        return measureAll(arguments.value(0, QStringLiteral("png")));
    });
}
