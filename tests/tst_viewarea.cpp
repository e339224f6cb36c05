// The media view area and its children: where each child goes (with the lyric, without it, in
// full screen, beside web video), how the area follows the player, the album picture's choice of
// address and its failures, and the advert's rotation, readiness and tap.
#include "core/cossocontext.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cmediamanager.h"
#include "pages/cadvertlabel.h"
#include "pages/calbumpict.h"
#include "pages/clyriclabel.h"
#include "pages/cmediaviewarea.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fakebrowser.h"
#include "tests/support/fakeplayers.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/lyricanswer.h"
#include "tests/support/pngfixture.h"
#include "tests/support/rendering.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"
#include "ui/cmdwebview.h"

#include <QRegularExpression>

#include <memory>

using namespace Orvik;

namespace {

// Paths on the fixture server. The three service paths are asked of the host that init() points at
// the server; the exact targets are checked in followsTheSongAndThePlayer.
const QByteArray LYRIC_PATH = "/melodara/services/getLyricXML_3";
const QByteArray ALBUM_PATH = "/melodara/services/getAlbumArt";
const QByteArray ADS_PATH = "/melodara/services/adServiceXML";
// Each colour path is answered in init() with a 20x20 PNG of that colour, so which picture a
// widget shows can be told from its centre pixel.
const QByteArray RED_PICTURE = "/pictures/red.png";
const QByteArray GREEN_PICTURE = "/pictures/green.png";
const QByteArray BLUE_PICTURE = "/pictures/blue.png";
// MISSING_PICTURE is answered with 404, and NO_PICTURE with 200 and bytes that no decoder accepts.
const QByteArray MISSING_PICTURE = "/pictures/missing.png";
const QByteArray NO_PICTURE = "/pictures/garbage.png";
// 1.2 MB that would decode into 1.6 GB.
const QByteArray HUGE_PICTURE = "/pictures/huge.png";
// Used as an anchored regular expression against the critical message logged when the huge picture
// is refused.
const char HUGE_PICTURE_REFUSED[] = "^CPictureReader::read picture of 20000x20000 pixels refused$";
// address() leaves anything holding "://" as it stands, so this reaches the XML unchanged rather
// than as a path on the test server.
const QByteArray REFUSED_PICTURE = "ftp://127.0.0.1/red.png";
const QString SONG_URL = QStringLiteral("file:///music/song.mp3");
const QString VIDEO_URL = QStringLiteral("http://127.0.0.1/watch?v=1");
using Test::UNDERLAY;
// The active player in the placement table.
const QString AUDIO = QStringLiteral("audio");
// VIDEO is the web video player active with VIDEO_URL loaded; VIDEO_STOPPED is the video player
// active with nothing loaded.
const QString VIDEO = QStringLiteral("video");
const QString VIDEO_STOPPED = QStringLiteral("video stopped");
// Every rectangle in the placement table is worked from this size with 5-pixel margins and gaps.
// For example, the picture is 400 - 2*5 = 390 square.
const QSize AREA_SIZE(800, 400);
const QSize PICTURE_SIZE(100, 100);
const QSize ADVERT_SIZE(300, 60);
// WAIT_MS bounds each waitFor(). WAITING_MS and SHOWING_MS are the rotation timer's intervals in
// its two states, as advertsRotate checks them.
const int WAIT_MS = 5000;
const int WAITING_MS = 20000;
const int SHOWING_MS = 60000;

Test::FakeMediaPlayer* fake(CMediaManager::PlayerType type)
{
    return Test::fakePlayer(type);
}

// The PNG is 20x20 and filled with one colour, so any pixel of it, the centre included, reads as
// that colour once scaled.
QByteArray png(const QColor& colour)
{
    return Test::pngOf(colour, QSize(20, 20));
}

using Test::renderOver;

// Renders the widget over the underlay and reads its middle pixel. Full alpha is OR-ed in, so the
// value compares equal to the opaque QColor::rgb() or qRgb() values the tests expect.
QRgb centreOf(QWidget& widget)
{
    const QImage image = renderOver(widget);
    return image.pixel(image.width() / 2, image.height() / 2) | 0xff000000;
}

// Scans the rendered image row by row and returns at the first pixel the predicate accepts. An
// empty image gives false.
template <class Predicate>
bool anyPixel(QWidget& widget, Predicate predicate)
{
    const QImage image = renderOver(widget);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (predicate(image.pixel(x, y) | 0xff000000))
                return true;
        }
    }
    return false;
}

// True only when no pixel differs from UNDERLAY, that is, the widget drew nothing over it.
bool isBlank(QWidget& widget)
{
    return !anyPixel(widget, [](QRgb pixel) { return pixel != UNDERLAY; });
}

// A text advert is recognised by any pure white pixel, since the expectations never assume where
// the text falls.
bool hasWhiteInk(QWidget& widget)
{
    return anyPixel(widget, [](QRgb pixel) { return pixel == qRgb(0xff, 0xff, 0xff); });
}

// The default picture as a fresh widget of that size shows it.
QRgb defaultPictureCentre(const QSize& size)
{
    // A widget that was never given a picture, so failures are compared with whatever the widget
    // draws by default rather than with a fixed colour.
    CAlbumPict fresh;
    fresh.resize(size);
    return centreOf(fresh);
}

// A hidden child gives the empty QRect, so QRect() in the table means "not shown". Visibility is
// asked relative to the area, not the screen.
QRect placed(const QWidget* pChild, const QWidget& area)
{
    return pChild->isVisibleTo(&area) ? pChild->geometry() : QRect();
}

template <class Condition>
bool waitFor(Condition condition)
{
    return Test::waitUntil(condition, WAIT_MS);
}

} // namespace

class TestViewArea : public QObject
{
    Q_OBJECT

private:
    // The server is made anew in init() and dropped in cleanup(), so each test starts with fresh
    // answers and an empty request log. The browser lives for the whole case, so its list of
    // opened addresses keeps growing.
    std::unique_ptr<Test::HttpFixtureServer> m_server;
    std::unique_ptr<Test::FakeBrowser> m_browser;

    // Turns a path into an absolute address on this test's server, whose port changes with every
    // test.
    QByteArray address(const QByteArray& path) const
    {
        return path.contains("://") ? path : m_server->url(path).toEncoded();
    }

    // Elements are written smallest first and empty ones are left out. A choice made by position
    // rather than by element would show blue in the first row. The "none" row gives
    // "<albumArt></albumArt>".
    QByteArray albumArtXml(const QByteArray& large, const QByteArray& medium,
                           const QByteArray& small) const
    {
        QByteArray xml = "<albumArt>";
        for (const auto& [element, path] : {std::pair<QByteArray, QByteArray>{"smallImageUrl", small},
                                            {"mediumImageUrl", medium}, {"largeImageUrl", large}}) {
            if (!path.isEmpty())
                xml += '<' + element + '>' + address(path) + "</" + element + '>';
        }
        return xml + "</albumArt>";
    }

    // textElement is written as it stands ("" for none).
    QByteArray advertXml(const QByteArray& url, const QByteArray& textElement,
                         const QByteArray& picture) const
    {
        // The url is written unescaped, and the provider attribute reappears in the debug message
        // that advertsRotate expects.
        QByteArray xml = "<ads><ad ad_provider=\"Orchard\"><url>" + url + "</url>" + textElement;
        if (!picture.isEmpty())
            xml += "<image>" + address(picture) + "</image>";
        return xml + "</ad></ads>";
    }

    void serveAdvert(const QByteArray& url, const QByteArray& textElement, const QByteArray& picture)
    {
        m_server->setAnswer(ADS_PATH, Test::HttpAnswer(200, advertXml(url, textElement, picture)));
    }

    // processEvents() lets the resize and show events run, so geometry and painting are settled
    // before anything is read.
    static void showAt(QWidget& widget, const QSize& size)
    {
        widget.resize(size);
        widget.show();
        QCoreApplication::processEvents();
    }

    // Lets the advert's first fetch end and brings it on screen.
    static bool showFirstAdvert(CAdvertLabel& label)
    {
        // restart() enters the waiting state and starts a fetch. Once the fetch has ended,
        // expiring the timer moves the label to showing. The result is false if the fetch outlasts
        // WAIT_MS or the label did not reach STATE_SHOWING.
        label.restart();
        if (!waitFor([&label] { return !label.isFetching(); }))
            return false;
        label.expireRotationTimer();
        return label.rotationState() == CAdvertLabel::STATE_SHOWING;
    }

private slots:
    void initTestCase()
    {
        // The fake players are installed before CMediaManager::getInstance() is first called here.
        // The browser is started once for all tests.
        Test::installFakePlayers();
        CMediaManager::getInstance();
        m_browser = std::make_unique<Test::FakeBrowser>();
        QVERIFY(m_browser->start());
    }

    void init()
    {
        // The lyrics host is set to this server's new port, so every service request of the area's
        // children reaches the fixtures below.
        m_server = std::make_unique<Test::HttpFixtureServer>();
        CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
        m_server->setAnswer(RED_PICTURE, Test::HttpAnswer(200, png(Qt::red)));
        m_server->setAnswer(GREEN_PICTURE, Test::HttpAnswer(200, png(Qt::green)));
        m_server->setAnswer(BLUE_PICTURE, Test::HttpAnswer(200, png(Qt::blue)));
        m_server->setAnswer(MISSING_PICTURE, Test::HttpAnswer(404));
        m_server->setAnswer(NO_PICTURE, Test::HttpAnswer(200, "these bytes are no picture"));
        // Static, so the 20000x20000 PNG is built once for the whole run rather than in every
        // init().
        static const QByteArray hugePicture = Test::blackPngOf(QSize(20000, 20000));
        m_server->setAnswer(HUGE_PICTURE, Test::HttpAnswer(200, hugePicture));
        // The active player and the audio fake are reset to audio, because childrenArePlaced
        // switches to the video player.
        CMediaManager::getInstance()->setActivePlayer(CMediaManager::PLAYER_AUDIO);
        fake(CMediaManager::PLAYER_AUDIO)->reset();
    }

    void cleanup() { m_server.reset(); }

    // Worked numbers for the 800x400 area. The picture takes 5..395. The lyric starts at 5+390+5 =
    // 400 and is 800-400-5 = 395 wide. The advert spans 329..395, and the lyric ends 5 pixels
    // above it at 324.
    void childrenArePlaced_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QString>("player");
        QTest::addColumn<bool>("lyric");
        QTest::addColumn<QRect>("albumRect");
        QTest::addColumn<QRect>("lyricRect");
        QTest::addColumn<QRect>("advertRect");
        QTest::addColumn<QRect>("videoRect");
        QTest::newRow("picture, lyric and advert")
            << AREA_SIZE << false << AUDIO << true << QRect(5, 5, 390, 390)
            << QRect(400, 5, 395, 319) << QRect(400, 329, 395, 66) << QRect();
        // In full screen the lyric's top moves from 5 to 45 and its height shrinks by the same 40
        // pixels, so its bottom stays at 324.
        QTest::newRow("full screen moves the lyric down")
            << AREA_SIZE << true << AUDIO << true << QRect(5, 5, 390, 390)
            << QRect(400, 45, 395, 279) << QRect(400, 329, 395, 66) << QRect();
        // At 300 wide the picture is no longer square: 5+135+5 = 145 for the lyric, whose 150
        // pixels end 5 short of 300.
        QTest::newRow("narrow area cuts the picture")
            << QSize(300, 400) << false << AUDIO << true << QRect(5, 5, 135, 390)
            << QRect(145, 5, 150, 359) << QRect(145, 369, 150, 26) << QRect();
        QTest::newRow("no lyric: advert below right")
            << AREA_SIZE << false << AUDIO << false << QRect(5, 5, 390, 390) << QRect()
            << QRect(400, 329, 395, 66) << QRect();
        // The video is 520x390, which is 4:3 at the full inner height. The lyric fills 530..795.
        QTest::newRow("web video at 4:3 beside the lyric")
            << AREA_SIZE << false << VIDEO << true << QRect() << QRect(530, 5, 265, 390) << QRect()
            << QRect(5, 5, 520, 390);
        QTest::newRow("web video alone")
            << AREA_SIZE << false << VIDEO << false << QRect() << QRect() << QRect()
            << QRect(5, 5, 790, 390);
        // With no video loaded, the picture fills the whole inner width of 790 = 800 - 2*5.
        QTest::newRow("web video not loaded: the picture alone")
            << AREA_SIZE << false << VIDEO_STOPPED << false << QRect(5, 5, 790, 390) << QRect()
            << QRect() << QRect();
    }

    void childrenArePlaced()
    {
        QFETCH(QSize, size);
        QFETCH(bool, fullScreen);
        QFETCH(QString, player);
        QFETCH(bool, lyric);
        QFETCH(QRect, albumRect);
        QFETCH(QRect, lyricRect);
        QFETCH(QRect, advertRect);
        QFETCH(QRect, videoRect);

        // The order is: show the area, switch the player, load the video, dispatch full screen
        // (with false as well as true), force the lyric's visibility. A final processEvents() lets
        // the layout react before any geometry is read.
        CMediaViewArea area;
        showAt(area, size);
        auto* pVideoWidget = area.findChild<CMDWebView*>();
        if (player != AUDIO) {
            CMediaManager::getInstance()->setActivePlayer(CMediaManager::PLAYER_VIDEO);
            // In both video rows the video player must use the area's own CMDWebView as its
            // widget.
            QCOMPARE(fake(CMediaManager::PLAYER_VIDEO)->videoWidget(), pVideoWidget);
        }
        if (player == VIDEO)
            fake(CMediaManager::PLAYER_VIDEO)->load(VIDEO_URL);
        CUrlDispatcher::getInstance()->dispatch(QStringLiteral("app://event/togglefullscreen"),
                                                fullScreen);
        // The lyric is shown or hidden directly, with no lyric fetch involved.
        area.findChild<CLyricLabel*>()->setVisible(lyric);
        QCoreApplication::processEvents();

        QCOMPARE(placed(area.findChild<CAlbumPict*>(), area), albumRect);
        QCOMPARE(placed(area.findChild<CLyricLabel*>(), area), lyricRect);
        QCOMPARE(placed(area.findChild<CAdvertLabel*>(), area), advertRect);
        QCOMPARE(placed(pVideoWidget, area), videoRect);
        // The status band never shows over web video.
        QVERIFY(!area.findChild<CMDLabel*>()->isVisibleTo(&area));
    }

    void statusBandSaysConnectingThenBuffering()
    {
        CMediaViewArea area;
        showAt(area, AREA_SIZE);
        auto* pStatus = area.findChild<CMDLabel*>();
        Test::FakeMediaPlayer* audio = fake(CMediaManager::PLAYER_AUDIO);

        // Loading alone shows "Connecting...". The band is twice the label's hinted height and 790
        // wide. With a hint of 20 it is QRect(5, 354, 790, 41), whose bottom edge lands at 394.
        audio->load(SONG_URL);
        QCoreApplication::processEvents();
        QVERIFY(pStatus->isVisibleTo(&area));
        QCOMPARE(pStatus->text(), QStringLiteral("Connecting..."));
        const int height = 2 * pStatus->sizeHint().height();
        QCOMPARE(pStatus->geometry(), QRect(5, 394 - height, 790, height + 1));

        // Playing hides the band; buffering while playing brings it back with the other text.
        audio->play();
        QVERIFY(!pStatus->isVisibleTo(&area));
        audio->onBuffering(true);
        QVERIFY(pStatus->isVisibleTo(&area));
        QCOMPARE(pStatus->text(), QStringLiteral("Buffering..."));
    }

    // The page hands over the song; the area asks for its picture and lyric, lets the lyric follow
    // while the song plays or pauses, and clears both when it stops.
    void followsTheSongAndThePlayer()
    {
        // Lyric, album and advert answers are all set up so that each child of the area has
        // something to fetch.
        m_server->setAnswer(LYRIC_PATH, Test::HttpAnswer(200, Test::timedLyricXml(Test::numberedLines({0, 60000}))));
        m_server->setAnswer(ALBUM_PATH, Test::HttpAnswer(200, albumArtXml(RED_PICTURE, {}, {})));
        serveAdvert("http://example.org/", "<text>Hello</text>", {});
        CMediaViewArea area;
        showAt(area, AREA_SIZE);
        auto* pLyric = area.findChild<CLyricLabel*>();
        auto* pPicture = area.findChild<CAlbumPict*>();
        Test::FakeMediaPlayer* audio = fake(CMediaManager::PLAYER_AUDIO);

        CMediaInfo media;
        media.setTitle(QStringLiteral("Title"));
        media.setArtist(QStringLiteral("Artist"));
        media.setAlbum(QStringLiteral("Album"));
        media.setUrl(SONG_URL);
        audio->load(media.url());
        // The advert fetch starts as soon as the player loads, before the area is handed the song.
        QVERIFY(area.findChild<CAdvertLabel*>()->isFetching());
        area.setMedia(media);
        // Waits until both the lyric is on screen and the picture fetch has ended. The events then
        // processed let layout and painting settle.
        QVERIFY(waitFor([&] { return pLyric->isVisibleTo(&area) && !pPicture->isFetching(); }));
        QCoreApplication::processEvents();
        // The lyric is placed exactly as in the first placement row.
        QCOMPARE(pLyric->geometry(), QRect(400, 5, 395, 319));
        QCOMPARE(centreOf(*pPicture), QColor(Qt::red).rgb());
        QStringList targets;
        for (const Test::HttpRequestRecord& request : m_server->requests())
            targets << QString::fromLatin1(request.target());
        // The targets are compared as whole strings, so the query order matters. The lyric asks
        // artist, title, album and an empty lang; the album asks artist, album, title and size=3.
        QVERIFY(targets.contains(QString::fromLatin1(
            LYRIC_PATH + "?artist=Artist&title=Title&album=Album&lang=")));
        QVERIFY(targets.contains(QString::fromLatin1(
            ALBUM_PATH + "?artist=Artist&album=Album&title=Title&size=3")));

        // Pausing keeps the lyric. Stopping hides it and returns the picture to the default.
        audio->play();
        audio->pause();
        QVERIFY(pLyric->isVisibleTo(&area));
        audio->stop();
        QVERIFY(!pLyric->isVisibleTo(&area));
        QCOMPARE(centreOf(*pPicture), defaultPictureCentre(pPicture->size()));
    }

    void albumPictureTakesTheLargestAddressGiven_data()
    {
        QTest::addColumn<QByteArray>("large");
        QTest::addColumn<QByteArray>("medium");
        QTest::addColumn<QByteArray>("small");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("large, medium and small") << RED_PICTURE << GREEN_PICTURE << BLUE_PICTURE << QColor(Qt::red);
        QTest::newRow("medium and small") << QByteArray() << GREEN_PICTURE << BLUE_PICTURE << QColor(Qt::green);
        QTest::newRow("small only") << QByteArray() << QByteArray() << BLUE_PICTURE << QColor(Qt::blue);
        // An invalid QColor marks the row where the XML names no picture, so the default picture
        // is expected.
        QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << QColor();
    }

    void albumPictureTakesTheLargestAddressGiven()
    {
        QFETCH(QByteArray, large);
        QFETCH(QByteArray, medium);
        QFETCH(QByteArray, small);
        QFETCH(QColor, shown);
        m_server->setAnswer(ALBUM_PATH, Test::HttpAnswer(200, albumArtXml(large, medium, small)));
        CAlbumPict picture;
        picture.resize(PICTURE_SIZE);
        picture.load(QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Album"));
        // The fetch is already under way when load() returns.
        QVERIFY(picture.isFetching());
        QVERIFY(waitFor([&picture] { return !picture.isFetching(); }));

        const QRgb expected = shown.isValid() ? shown.rgb() : defaultPictureCentre(PICTURE_SIZE);
        QCOMPARE(centreOf(picture), expected);
        // Two requests are the XML and then the picture; one means the XML alone, when it named no
        // picture.
        QCOMPARE(m_server->requests().size(), shown.isValid() ? 2 : 1);
    }

    // A song whose picture cannot be had shows the default picture, never the previous song's.
    void aFailedPictureLeavesTheDefault_data()
    {
        QTest::addColumn<int>("albumStatus");
        QTest::addColumn<QByteArray>("large");
        QTest::addColumn<QString>("criticalLog");
        QTest::addColumn<int>("requests");
        // Request counts cover both loads. The first load makes 2, the XML and the red picture.
        // The second adds 1 when only the XML is asked (refused address, service error) or 2 when
        // the picture is downloaded too, giving 3 or 4.
        QTest::newRow("address that is no web address") << 200 << REFUSED_PICTURE << QString() << 3;
        QTest::newRow("download fails") << 200 << MISSING_PICTURE
                                        << QStringLiteral("code: 404$") << 4;
        QTest::newRow("bytes that are no picture") << 200 << NO_PICTURE << QString() << 4;
        QTest::newRow("picture declaring 20000 x 20000")
            << 200 << HUGE_PICTURE << QString::fromLatin1(HUGE_PICTURE_REFUSED) << 4;
        QTest::newRow("service fails") << 500 << RED_PICTURE << QStringLiteral("code: 500$") << 3;
    }

    void aFailedPictureLeavesTheDefault()
    {
        QFETCH(int, albumStatus);
        QFETCH(QByteArray, large);
        QFETCH(QString, criticalLog);
        QFETCH(int, requests);
        // A first song whose picture loads red, so a failure that left red on screen would be
        // caught.
        m_server->enqueue(Test::HttpAnswer(200, albumArtXml(RED_PICTURE, {}, {})));
        CAlbumPict picture;
        picture.resize(PICTURE_SIZE);
        picture.load(QStringLiteral("First"), QString(), QString());
        QVERIFY(waitFor([&picture] { return !picture.isFetching(); }));
        QCOMPARE(centreOf(picture), QColor(Qt::red).rgb());

        // Registered before the load that logs it; QTest fails the test if the expected message
        // never comes.
        if (!criticalLog.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(criticalLog));
        m_server->enqueue(Test::HttpAnswer(albumStatus, albumArtXml(large, {}, {})));
        picture.load(QStringLiteral("Second"), QString(), QString());
        QVERIFY(waitFor([&picture] { return !picture.isFetching(); }));
        QCOMPARE(centreOf(picture), defaultPictureCentre(PICTURE_SIZE));
        QCOMPARE(m_server->requests().size(), requests);
    }

    // 20 seconds blank while the next advert is fetched, 60 seconds of advert; an advert counts
    // as seen once it was on screen, and until then no other is fetched.
    void advertsRotate()
    {
        serveAdvert("http://example.org/one", "<text>One</text>", RED_PICTURE);
        CAdvertLabel label;
        showAt(label, ADVERT_SIZE);
        // Before restart() the timer is idle and the label draws nothing.
        QVERIFY(!label.rotationTimer().isActive());
        QVERIFY(isBlank(label));

        // Even after its fetch ends, the advert stays blank until the waiting interval is over.
        label.restart();
        QCOMPARE(label.rotationState(), int(CAdvertLabel::STATE_WAITING));
        QCOMPARE(label.rotationTimer().interval(), WAITING_MS);
        QVERIFY(waitFor([&label] { return !label.isFetching(); }));
        QVERIFY(isBlank(label));

        // The port is only known at run time, so the message is built from address(). The picture
        // address runs straight into "url:" exactly as the message reads.
        const QString shownLog = QStringLiteral(
                                     "CAdvertLabel::onAdShow: showing advert: Orchard, text: One, "
                                     "img url: %1url: http://example.org/one")
                                     .arg(QString::fromLatin1(address(RED_PICTURE)));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(shownLog));
        // Expiring the timer by hand drives each state change without waiting 20 or 60 seconds.
        label.expireRotationTimer();
        QCOMPARE(label.rotationState(), int(CAdvertLabel::STATE_SHOWING));
        QCOMPARE(label.rotationTimer().interval(), SHOWING_MS);
        QCOMPARE(centreOf(label), QColor(Qt::red).rgb());

        label.expireRotationTimer();
        QCOMPARE(label.rotationState(), int(CAdvertLabel::STATE_WAITING));
        QCOMPARE(label.rotationTimer().interval(), WAITING_MS);
        QVERIFY(isBlank(label));
        QVERIFY(waitFor([&label] { return !label.isFetching(); }));
        // That makes 4 requests: the advert XML and its picture for the first rotation, then both
        // again for the fetch started on returning to waiting.
        QCOMPARE(m_server->requests().size(), 4);

        // Swapped in while hidden: not seen, so kept, and nothing new is fetched.
        label.hide();
        // Two expiries go showing and back to waiting while hidden. The advert swapped in was
        // never seen, so no fetch starts and the count stays 4.
        label.expireRotationTimer();
        label.expireRotationTimer();
        QVERIFY(!label.isFetching());
        QCOMPARE(m_server->requests().size(), 4);
        // Once the label is back on screen, the kept advert's message is expected again, and
        // restart() then starts a new fetch.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(shownLog));
        label.show();
        label.restart();
        QVERIFY(label.isFetching());
    }

    void advertShowsItsPictureElseItsText_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("textElement");
        QTest::addColumn<QString>("criticalLog");
        QTest::addColumn<QString>("shows");
        const QByteArray text = "<text>Fresh pears, ripe today</text>";
        // An empty text section gives an empty text that is not a null string.
        const QByteArray emptyText = "<text><![CDATA[]]></text>";
        QTest::newRow("picture") << RED_PICTURE << text << QString() << QStringLiteral("picture");
        QTest::newRow("text without picture") << QByteArray() << text << QString() << QStringLiteral("text");
        QTest::newRow("picture fails, text")
            << MISSING_PICTURE << text << QStringLiteral("code: 404$") << QStringLiteral("text");
        QTest::newRow("picture too large, text")
            << HUGE_PICTURE << text << QString::fromLatin1(HUGE_PICTURE_REFUSED) << QStringLiteral("text");
        QTest::newRow("picture too large, empty text")
            << HUGE_PICTURE << emptyText << QString::fromLatin1(HUGE_PICTURE_REFUSED)
            << QStringLiteral("nothing");
        QTest::newRow("picture address refused, text")
            << REFUSED_PICTURE << text << QString() << QStringLiteral("text");
        QTest::newRow("picture fails, empty text")
            << MISSING_PICTURE << emptyText << QStringLiteral("code: 404$") << QStringLiteral("nothing");
        QTest::newRow("no picture, empty text") << QByteArray() << emptyText << QString() << QStringLiteral("nothing");
        QTest::newRow("no picture, no text") << QByteArray() << QByteArray() << QString() << QStringLiteral("nothing");
    }

    void advertShowsItsPictureElseItsText()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, textElement);
        QFETCH(QString, criticalLog);
        QFETCH(QString, shows);
        serveAdvert("http://example.org/", textElement, picture);
        if (!criticalLog.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(criticalLog));
        // The onAdShow debug message is expected only in rows where something is shown.
        if (shows != QLatin1String("nothing"))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^CAdvertLabel::onAdShow: "));
        CAdvertLabel label;
        showAt(label, ADVERT_SIZE);
        QVERIFY(showFirstAdvert(label));

        // The picture reads as red at the centre, text as any white pixel, and nothing as an
        // untouched underlay.
        if (shows == QLatin1String("picture"))
            QCOMPARE(centreOf(label), QColor(Qt::red).rgb());
        else if (shows == QLatin1String("text"))
            QVERIFY(hasWhiteInk(label));
        else
            QVERIFY(isBlank(label));
    }

    void advertTapOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << QByteArray("http://example.org/pears") << true;
        QTest::newRow("https") << QByteArray("https://example.org/pears") << true;
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
        QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
        QTest::newRow("none") << QByteArray() << false;
    }

    void advertTapOpensOnlyWebAddresses()
    {
        QFETCH(QByteArray, url);
        QFETCH(bool, opened);
        serveAdvert(url, "<text>Pears</text>", {});
        // The browser is shared by all tests, so only the addresses opened after this count
        // matter.
        const int before = m_browser->openedUrls().size();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^CAdvertLabel::onAdShow: "));
        CAdvertLabel label;
        showAt(label, ADVERT_SIZE);
        label.restart();
        QVERIFY(waitFor([&label] { return !label.isFetching(); }));
        // Blank while waiting: a tap opens nothing.
        QTest::mouseClick(&label, Qt::LeftButton);
        label.expireRotationTimer();
        QTest::mouseClick(&label, Qt::LeftButton);

        // The browser hears the calls in order: a last one of our own marks the end.
        const QString endMark = QStringLiteral("http://example.org/end");
        // The end mark opened last bounds the wait. The comparison is exact, so a tap that opened
        // nothing, opened twice or opened a refused scheme shows in the list.
        COssoContext::getInstance()->openUrl(endMark);
        QVERIFY(waitFor([&] { return m_browser->openedUrls().mid(before).contains(endMark); }));
        const QStringList expected = opened ? QStringList{QString::fromLatin1(url), endMark}
                                            : QStringList{endMark};
        QCOMPARE(m_browser->openedUrls().mid(before), expected);
    }
};

MELODARA_TEST_MAIN(TestViewArea)
#include "tst_viewarea.moc"
