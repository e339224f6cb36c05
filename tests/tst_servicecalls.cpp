// The program's own web-service calls against the local services program: every request class
// with the answers it gets, paging, names with "&" and accents, pictures that answers name,
// station playlists and a station's stream titles, and refused or unknown requests.
#include "mediaplayer/cgstradioplayer.h"
#include "protocol/cgetadshttprequest.h"
#include "protocol/cgetalbumpicturehttprequest.h"
#include "protocol/cgetlyrichttprequest.h"
#include "protocol/csearchlocationbyiphttprequest.h"
#include "protocol/csearchlocationshttprequest.h"
#include "protocol/csearchlyricshttprequest.h"
#include "protocol/csearchmapmarkershttprequest.h"
#include "protocol/csearchshoutcastradiogenrehttprequest.h"
#include "protocol/csearchshoutcastradiostationshttprequest.h"
#include "protocol/csearchytbvideohttprequest.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/localserver.h"
#include "tests/support/testmain.h"

#include <QImage>

using namespace Orvik;

namespace {

// The song the lyric, picture, video and lyrics-search tests ask for; its artist holds "&" and its
// title "/", so each request has to carry them through its query intact.
const QString ARTIST = QStringLiteral("Ana & Los Vientos");
const QString TITLE = QStringLiteral("Day/Night");
const QString ALBUM = QStringLiteral("Mar Abierto");
// The stations change their song this often, so that a test hears two of them.
const QString TITLE_SECONDS = QStringLiteral("3");

// Runs the exchange to its end; true when it ended without error.
bool exchange(CHttpTransaction& transaction)
{
    // A transaction that will not start gives false at once, without waiting.
    if (transaction.start() != CHttpTransaction::RESULT_OK)
        return false;
    // QTest::qWaitFor keeps the event loop turning while it polls, so the transaction's network
    // work goes on; after 20000 ms (20 seconds) without STATE_DONE the exchange counts as failed.
    const bool ended = QTest::qWaitFor(
        [&transaction] { return transaction.getState() == CHttpTransaction::STATE_DONE; }, 20000);
    // Reaching STATE_DONE is not enough: an exchange ended by an error answer, such as the 404 and
    // 400 below that end in ERR_ABORTED, also gives false.
    return ended && transaction.getError() == CHttpTransaction::ERR_NOERROR;
}

// Downloads an address that an answer named, as the pages do with a plain transaction.
QImage pictureAt(const QString& address)
{
    CHttpTransaction download;
    // An address the transaction refuses, or a download that fails, gives a null QImage, which the
    // callers test with isNull.
    if (download.setUrl(address) != CHttpTransaction::RESULT_OK || !exchange(download))
        return QImage();
    return QImage::fromData(download.getData());
}

// Builds a Request, lets prepare fill it in, runs it and gives the count of items in the answer,
// or -1 when the exchange failed, so a failed call fails both the ">= n" checks and the exact
// comparisons.
template <class Request, class Prepare>
int searchCount(Prepare prepare)
{
    Request request;
    prepare(request);
    return exchange(request) ? request.getResponse()->getItems().size() : -1;
}

} // namespace

class TestServiceCalls : public QObject
{
    Q_OBJECT

private:
    // One server for the whole test: started in initTestCase before any test slot runs and stopped
    // in cleanupTestCase.
    Test::LocalServer m_server;

private slots:
    void initTestCase()
    {
        // With --title-seconds 3 each station changes its song every 3 seconds; the lyrics and
        // radio hosts are then pointed at this server's host and port.
        QVERIFY(m_server.start({QStringLiteral("--title-seconds"), TITLE_SECONDS}));
        CServiceHosts::setLyricsHost(m_server.hostAndPort());
        CServiceHosts::setRadioHost(m_server.hostAndPort());
    }

    void cleanupTestCase() { QVERIFY(m_server.stop()); }

    void timedLyricComesInPlayingOrder()
    {
        CGetLyricHttpRequest request;
        // prepare gives a false value when the request is ready, hence the negation here and in
        // the other prepare checks.
        QVERIFY(!request.prepare(ARTIST, TITLE, ALBUM, QString()));
        QVERIFY(exchange(request));
        const QList<CGetLyricHttpResponse::Item>& lines = request.getResponse()->getItems();
        // 24 lines, each timed later than the one before it, checked pairwise by the loop below.
        QCOMPARE(lines.size(), 24);
        QCOMPARE(lines.first().text, QStringLiteral("The morning climbs the harbour wall"));
        for (int index = 1; index < lines.size(); ++index)
            QVERIFY(lines.at(index).timing > lines.at(index - 1).timing);

        // An unknown song still gets an answer that ends without error, only with no lines.
        QVERIFY(!request.prepare(QStringLiteral("Nobody"), QStringLiteral("Nothing"), QString(),
                                 QString()));
        QVERIFY(exchange(request));
        QVERIFY(request.getResponse()->getItems().isEmpty());
    }

    void albumPictureCanBeDownloaded()
    {
        CGetAlbumPictureHttpRequest request;
        QVERIFY(!request.prepare(ARTIST, ALBUM, TITLE, 3));
        QVERIFY(exchange(request));
        const QString large = request.getResponse()->getLargeImageUrl();
        // The picture address points back at the local server, so the download below goes to it
        // too.
        QVERIFY(large.startsWith(m_server.base()));
        QVERIFY(!pictureAt(large).isNull());
    }

    void advertAnswersTheHeaderRequest()
    {
        CGetAdsHttpRequest request;
        QVERIFY(exchange(request));
        QVERIFY(!request.getResponse()->getItems().isEmpty());
        QVERIFY(!request.getResponse()->getItems().first().text.isEmpty());
    }

    void lyricsSearchPagesThroughTheCatalogue()
    {
        CSearchLyricsHttpRequest request;
        QList<int> pageSizes;
        request.prepare(QString(), QString(), 0, 20);
        for (uint page = 0; page < 4; ++page) {
            // buildUrl rewrites the address for each page of 20; three full pages and a fourth
            // with 1 to 19 items mean the catalogue answers with 61 to 79 songs in all.
            request.buildUrl(page, 20);
            QVERIFY(exchange(request));
            pageSizes << request.getResponse()->getItems().size();
        }
        QCOMPARE(pageSizes.mid(0, 3), (QList<int>{20, 20, 20}));
        QVERIFY(pageSizes.at(3) > 0 && pageSizes.at(3) < 20);

        // The exact artist and title find exactly one song.
        QCOMPARE(searchCount<CSearchLyricsHttpRequest>(
                     [](auto& r) { r.prepare(ARTIST, TITLE, 0, 20); }),
                 1);
        QVERIFY(searchCount<CSearchLyricsHttpRequest>(
                    [](auto& r) { r.prepare(QStringLiteral("the tide and me"), 0, 20); })
                >= 1);
    }

    void videosComeWithTheirThumbnails()
    {
        CSearchYtbVideoHttpRequest request;
        QVERIFY(!request.prepare(ARTIST, TITLE, 0, 20));
        QVERIFY(exchange(request));
        const QList<CSearchYtbVideoHttpResponse::Item>& videos = request.getResponse()->getItems();
        QVERIFY(!videos.isEmpty());
        // The first video's thumbnail must decode to 120 by 90 pixels.
        QCOMPARE(pictureAt(videos.first().thumbnail).size(), QSize(120, 90));
    }

    void placesAndPositions()
    {
        // "New" starts at least three place names; "São Paulo", with its accent, finds one place
        // only.
        QVERIFY(searchCount<CSearchLocationsHttpRequest>(
                    [](auto& r) { r.prepare(QStringLiteral("New")); })
                >= 3);
        QCOMPARE(searchCount<CSearchLocationsHttpRequest>(
                     [](auto& r) { r.prepare(QStringLiteral("São Paulo")); }),
                 1);

        CSearchLocationByIpHttpRequest position;
        QVERIFY(exchange(position));
        // The position found for this machine must lie within 0.001 degree of latitude 40.7128.
        QVERIFY(qAbs(position.getResponse()->getLatitude() - 40.7128) < 0.001);

        QVERIFY(searchCount<CSearchMapMarkersHttpRequest>(
                    [](auto& r) { r.prepare(40.7128, -74.006, 50, 50); })
                >= 1);
    }

    void radioDirectory()
    {
        QVERIFY(searchCount<CSearchShoutcastRadioGenreHttpRequest>(
                    [](auto& r) { r.prepareAllGenres(); })
                >= 12);
        QVERIFY(searchCount<CSearchShoutcastRadioGenreHttpRequest>(
                    [](auto& r) { r.prepareTopGenres(); })
                >= 1);
        QVERIFY(searchCount<CSearchShoutcastRadioStationsHttpRequest>(
                    [](auto& r) { r.prepareTop500(); })
                >= 25);
        QVERIFY(searchCount<CSearchShoutcastRadioStationsHttpRequest>(
                    [](auto& r) { r.prepareByGenre(QStringLiteral("Hip Hop")); })
                >= 1);
        // A station name with an accented letter must still find at least one station.
        QVERIFY(searchCount<CSearchShoutcastRadioStationsHttpRequest>(
                    [](auto& r) { r.prepareSearch(QStringLiteral("Radio Ñandú")); })
                >= 1);
    }

    void stationPlaylistNamesItsStream()
    {
        CHttpTransaction playlist;
        playlist.setUrl(CServiceHosts::radioUrl(QStringLiteral("/sbin/tunein-station.pls?id=101")));
        QVERIFY(exchange(playlist));
        // The playlist's File1 entry names the server's own base followed by /stream/101.
        QVERIFY(playlist.getData().contains("File1=" + m_server.base().toUtf8() + "/stream/101"));

        // QTest::ignoreMessage must come before the exchange: it silences the critical message the
        // transaction logs on a 404 and fails the test if that message never appears.
        QTest::ignoreMessage(QtCriticalMsg, "CHttpTransaction::onHeaderReceived code: 404");
        playlist.setUrl(
            CServiceHosts::radioUrl(QStringLiteral("/sbin/tunein-station.pls?id=999999")));
        QVERIFY(!exchange(playlist));
        QCOMPARE(playlist.getError(), int(CHttpTransaction::ERR_ABORTED));
    }

    void stationStreamNamesItsSongsInTurn()
    {
        // A GStreamer fakesink with sync=true takes the audio at its playing rate without a sound
        // device.
        CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
        CGstRadioPlayer radio;
        QStringList titles;
        // A title is kept only when it is not empty and differs from the last one kept, so
        // repeated metadata for the same song adds nothing.
        connect(&radio, &CMediaPlayer::onMetadata, this, [&] {
            const QString song =
                radio.metadata().artist() + QStringLiteral(" - ") + radio.metadata().title();
            if (!radio.metadata().title().isEmpty() && (titles.isEmpty() || titles.last() != song))
                titles << song;
        });
        radio.load(CServiceHosts::radioUrl(QStringLiteral("/sbin/tunein-station.pls?id=101")));
        // Up to 30 seconds for two different songs; with 3-second titles several changes fall in
        // that time.
        QVERIFY(Test::waitUntil([&] { return titles.size() >= 2; }, 30000));
        QVERIFY2(titles.at(0) != titles.at(1), qPrintable(titles.join(QLatin1Char('|'))));
        QCOMPARE(radio.state(), CMediaPlayer::STATE_PLAYING);
        // From the first change of song on, the position counts from the song's start.
        QVERIFY(Test::waitUntil([&] { return radio.position() > 0; }, 5000));
        // Below 3 × 1000 × 3 = 9000 ms, so the position restarted at the change of song rather
        // than counting from the stream's start.
        QVERIFY(radio.position() < 3 * 1000 * TITLE_SECONDS.toInt());
        radio.stop();
    }

    void brokenQueryIsRefused()
    {
        CHttpTransaction broken;
        // "start=no" is not a number, so the server answers 400 and the transaction ends with
        // ERR_ABORTED.
        broken.setUrl(CServiceHosts::lyricsUrl(
            QStringLiteral("/melodara/services/lyric_search.php?q=x&start=no&limit=20")));
        QTest::ignoreMessage(QtCriticalMsg, "CHttpTransaction::onHeaderReceived code: 400");
        QVERIFY(!exchange(broken));
        QCOMPARE(broken.getError(), int(CHttpTransaction::ERR_ABORTED));
    }
};

MELODARA_TEST_MAIN(TestServiceCalls)
#include "tst_servicecalls.moc"
