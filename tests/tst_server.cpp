// The local services program's catalogue: every answer read with the application's own response
// classes, paging, names with "&" and accents on the way there and back, the pictures that answers
// name, and station playlists and streams with the songs of their genre, which slow listeners
// share. tst_serverplaces checks the place search and the map's listeners, tst_serverhttp how the
// program speaks HTTP.
#include "protocol/cgetadshttpresponse.h"
#include "protocol/cgetalbumpicturehttpresponse.h"
#include "protocol/cgetlyrichttpresponse.h"
#include "protocol/csearchlocationbyiphttpresponse.h"
#include "protocol/csearchlocationshttpresponse.h"
#include "protocol/csearchlyricshttpresponse.h"
#include "protocol/csearchmapmarkershttpresponse.h"
#include "protocol/csearchshoutcastradiogenrehttpresponse.h"
#include "protocol/csearchshoutcastradiostationshttpresponse.h"
#include "protocol/csearchytbvideohttpresponse.h"
#include "services/cmediapaths.h"
#include "tests/support/localserverclient.h"
#include "tests/support/pacedclients.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Orvik;

namespace {

// The test server cuts each station's songs to this length, so that they change often.
const QString TITLE_SECONDS = QStringLiteral("2");
// How long a stream test waits for the titles it needs and, in the genre test, for the audio after
// the last of them, before it fails.
constexpr int TITLES_TIMEOUT_MS = 20000;
// What a stream may send ahead of its pace (its head start, and some slack).
constexpr double STREAM_LEAD_SECONDS = 3.0;
// The catalogue's songs, paged by 20 in the rows below as 20, 20, 20 and then 4 on page 3, since 3
// × 20 + 4 = 64.
constexpr int CATALOGUE_SONGS = 64;
// Bytes of a song's audio compared with its file: the first frames, several metadata intervals.
constexpr int SONG_START_BYTES = 8192;
// Splits a stream title "Artist - Title" at its first occurrence, so a title may contain " - " but
// an artist may not.
const QString TRACK_SEPARATOR = QStringLiteral(" - ");
// Listeners of station 126 (320 kbit/s) that read at 30 % of its pace, through the smallest
// receive buffer, so that they soon fall behind; well within the 10 s that they may fall behind.
constexpr int SLOW_LISTENERS = 100;
// Multiplying before dividing keeps the integer result exact enough: a rate of 40000 would give
// 120000 / 10 = 12000 bytes a second, where dividing 3 by 10 first would give 0.
constexpr qint64 SLOW_LISTENER_BYTES_PER_SECOND =
    Test::PacedClients::FAST_STATION_BYTES_PER_SECOND * 3 / 10;
// With MEMORY_EVERY_MS this makes 6000 / 250 = 24 rounds of reading and then sampling the server's
// memory.
constexpr int SLOW_LISTENING_MS = 6000;
constexpr int MEMORY_EVERY_MS = 250;
// What a listener may cost the server's own memory (not the kernel's), in KB: its connection,
// and the sanitisers' bookkeeping of what it allocates and frees.
constexpr qint64 LISTENER_MEMORY_KB = 64;

// A song as the stations of a bit rate play it, by its "Artist - Title".
QByteArray stationSong(int bitRate, const QString& track)
{
    // The first " - " ends the artist; the title starts right after its three characters.
    const int separator = track.indexOf(TRACK_SEPARATOR);
    QFile file(Test::LocalServer::audioFolder() + QLatin1Char('/')
               + CMediaPaths::stationSong(bitRate, track.left(separator),
                                          track.mid(separator + TRACK_SEPARATOR.size())));
    // An empty array when the file cannot be opened, which the caller's size check then reports
    // with the title.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Percent-encodes every reserved character as UTF-8, e.g. "Ana & Los Vientos" becomes
// "Ana%20%26%20Los%20Vientos", so "&" cannot split the query; the result is ASCII, so reading it
// as Latin-1 loses nothing.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Splits an ICY stream into audio and the titles of its metadata blocks, with the number of
// audio bytes before each title.
class IcyReader
{
public:
    // interval is the stream's icy-metaint: that many audio bytes come before the first metadata
    // length byte, and between each block and the next.
    explicit IcyReader(int interval)
        : m_interval(interval)
        , m_untilMetadata(interval)
    {
    }

    // A state machine fed byte by byte, so a metadata block or an audio run split across network
    // chunks is resumed on the next call: inside a block, then in audio, otherwise at a length
    // byte.
    void feed(const QByteArray& bytes)
    {
        for (const char byte : bytes) {
            if (m_blockLeft > 0) {
                m_block += byte;
                if (--m_blockLeft == 0)
                    readBlock();
            } else if (m_untilMetadata > 0) {
                --m_untilMetadata;
                ++audioBytes;
                if (m_keepAudio)
                    audio += byte;
            } else {
                // The length byte counts 16-byte units, e.g. 2 gives a 32-byte block; the quint8
                // cast keeps bytes above 127 from turning negative where char is signed. A zero
                // length leaves m_blockLeft at 0, so audio resumes at once and that interval
                // yields no title.
                m_blockLeft = 16 * quint8(byte);
                m_untilMetadata = m_interval;
            }
        }
    }

    // audioBytes counts every audio byte while audio holds only kept ones, so titleStarts are
    // offsets into audio only when this is called before any byte is fed.
    void keepAudio() { m_keepAudio = true; }

    // Audio bytes seen so far, with the metadata length bytes and blocks left out.
    qint64 audioBytes = 0;
    QByteArray audio;  // when kept
    // Parallel with titleStarts: titleStarts[i] is the audio byte count when titles[i] was read,
    // that is the offset of the first audio byte after its block.
    QStringList titles;
    QList<qint64> titleStarts;

private:
    // The greedy capture runs to the last "';" in the block, so a title with an apostrophe, such
    // as "Don't Wait", comes through whole; a block without a StreamTitle adds to neither list,
    // which keeps the two lists aligned.
    void readBlock()
    {
        const QRegularExpression title(QStringLiteral("^StreamTitle='(.*)';"));
        // Decoded as UTF-8 so that accented titles compare equal to the test's own strings.
        const QRegularExpressionMatch match = title.match(QString::fromUtf8(m_block));
        if (match.hasMatch()) {
            titles << match.captured(1);
            titleStarts << audioBytes;
        }
        // Emptied so the next block starts fresh.
        m_block.clear();
    }

    bool m_keepAudio = false;
    int m_interval;
    // Audio bytes left before the next length byte.
    int m_untilMetadata;
    // Metadata bytes still to read in the current block; non-zero only inside a block.
    int m_blockLeft = 0;
    QByteArray m_block;
};

using Counter = std::function<int(const QByteArray&)>;

// Maps a data row's kind to the matching response class's record counter; an unknown kind gives an
// empty std::function, whose call throws std::bad_function_call, so each kind used in a row must
// appear here.
Counter counterFor(const QString& kind)
{
    using Test::LocalServerClient;
    const QMap<QString, Counter> counters = {
        {QStringLiteral("lyric"), LocalServerClient::recordCount<CGetLyricHttpResponse>},
        {QStringLiteral("lyrics search"),
         LocalServerClient::recordCount<CSearchLyricsHttpResponse>},
        {QStringLiteral("videos"), LocalServerClient::recordCount<CSearchYtbVideoHttpResponse>},
        {QStringLiteral("adverts"), LocalServerClient::recordCount<CGetAdsHttpResponse>},
        {QStringLiteral("places"), LocalServerClient::recordCount<CSearchLocationsHttpResponse>},
        {QStringLiteral("markers"), LocalServerClient::recordCount<CSearchMapMarkersHttpResponse>},
        {QStringLiteral("genres"),
         LocalServerClient::recordCount<CSearchShoutcastRadioGenreHttpResponse>},
        {QStringLiteral("stations"),
         LocalServerClient::recordCount<CSearchShoutcastRadioStationsHttpResponse>}};
    return counters.value(kind);
}

} // namespace

class TestServer : public QObject, private Test::LocalServerClient
{
    Q_OBJECT

private:
    // Empty when the answer is not 200 or does not parse, which makes the callers' size and
    // emptiness checks fail; album and language are sent empty.
    QList<CGetLyricHttpResponse::Item> lyricOf(const QString& artist, const QString& title)
    {
        const Answer answer = get(
            QStringLiteral("/melodara/services/getLyricXML_3?artist=%1&title=%2&album=&lang=")
                .arg(encoded(artist), encoded(title)));
        CGetLyricHttpResponse response;
        if (answer.status != 200 || !response.parse(answer.body))
            return {};
        return response.getItems();
    }

    // Adds the song ids of the first four pages of a search whose path takes the page as "%1";
    // false when a page did not parse.
    bool readSongIdsOfPages(const QString& pathOfPage, QList<qint64>* pSongs)
    {
        // Four pages of 20 hold 80 places, more than the catalogue's 64 songs; the page number
        // goes in as start, which the rows below show counts pages, not records (start=3 gives the
        // last 4 songs).
        for (int page = 0; page < 4; ++page) {
            CSearchLyricsHttpResponse response;
            // Only the body is parsed; the status is not checked here, so an error page counts as
            // a page that did not parse.
            if (!response.parse(get(pathOfPage.arg(page)).body))
                return false;
            for (const CSearchLyricsHttpResponse::Item& item : response.getItems())
                *pSongs << item.songId;
        }
        return true;
    }

    // A station's stream with ICY titles, read into the reader as it comes.
    QNetworkReply* openStream(int stationId, std::unique_ptr<IcyReader>* pReader)
    {
        // Icy-MetaData: 1 asks the server to put metadata blocks between runs of audio, announced
        // by the icy-metaint header.
        QNetworkRequest request(
            QUrl(m_server.base() + QStringLiteral("/stream/%1").arg(stationId)));
        request.setRawHeader("Icy-MetaData", "1");
        QNetworkReply* pReply = m_network.get(request);
        // On a timeout the reply comes back with the reader left empty, which the callers catch
        // with QVERIFY(pReader).
        if (!QTest::qWaitFor([pReply] { return pReply->hasRawHeader("icy-metaint"); }))
            return pReply;
        *pReader = std::make_unique<IcyReader>(pReply->rawHeader("icy-metaint").toInt());
        IcyReader* pIcy = pReader->get();
        // The lambda holds a raw pointer to the reader that the caller's unique_ptr owns; the
        // tests abort the reply before that pointer goes out of scope.
        connect(pReply, &QNetworkReply::readyRead, [pReply, pIcy] { pIcy->feed(pReply->readAll()); });
        return pReply;
    }

    // Reads the station's current "Artist - Title" from the Top500 list; empty when that list does
    // not parse or the station is not in it.
    QString currentTrackOf(int stationId)
    {
        CSearchShoutcastRadioStationsHttpResponse response;
        if (!response.parse(get(QStringLiteral("/sbin/newxml.phtml?genre=Top500")).body))
            return QString();
        for (const CSearchShoutcastRadioStationsHttpResponse::Item& station : response.getItems()) {
            if (station.id == stationId)
                return station.ct;
        }
        return QString();
    }

private slots:
    // Every station's songs are cut to TITLE_SECONDS, so the stream tests see several titles
    // within TITLES_TIMEOUT_MS.
    void initTestCase()
    {
        QVERIFY(m_server.start({QStringLiteral("--title-seconds"), TITLE_SECONDS}));
    }

    // A clean end also means that the sanitisers found no leak.
    void cleanupTestCase()
    {
        QVERIFY(m_server.stop());
    }

    // Each row gives a request path, the response class to read it with (by kind) and the number
    // of records that class must find.
    void answersParseWithTheApplicationsClasses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("records");
        const QString lyric = QStringLiteral("/melodara/services/getLyricXML_3?artist=%1&title=%2"
                                             "&album=%3&lang=");
        // The arguments are already percent-encoded, so "&" and "/" in the names reach the server
        // as %26 and %2F.
        QTest::newRow("timed lyric") << lyric.arg(QStringLiteral("Ana%20%26%20Los%20Vientos"),
                                                  QStringLiteral("Day%2FNight"), QString())
                                     << "lyric" << 24;
        // Same song as the row above, in other case, with underscores for blanks and a wrong
        // album, and still all 24 lines: the album plays no part in the match.
        QTest::newRow("names compared without case, underscores as blanks")
            << lyric.arg(QStringLiteral("ana_%26__los_VIENTOS"), QStringLiteral("day%2Fnight"),
                         QStringLiteral("Wrong%20Album"))
            << "lyric" << 24;
        QTest::newRow("unknown song: an empty lyric")
            << lyric.arg(QStringLiteral("Nobody"), QStringLiteral("Nothing"), QString())
            << "lyric" << 0;

        const QString phrase = QStringLiteral("/melodara/services/lyric_search.php?q=%1&start=%2"
                                              "&limit=%3");
        // Chained arg() fills the lowest-numbered marker left, so the "%20" put in first stays as
        // it is: %2 and %3 are lower than 20.
        QTest::newRow("phrase") << phrase.arg(QStringLiteral("velvet%20hours")).arg(0).arg(20)
                                << "lyrics search" << 1;
        QTest::newRow("phrase with accents")
            << phrase.arg(encoded(QStringLiteral("mañá será"))).arg(0).arg(20) << "lyrics search"
            << 1;
        // The words must come in the phrase's order; the same words swapped match nothing.
        QTest::newRow("phrase words in another order")
            << phrase.arg(QStringLiteral("hours%20velvet")).arg(0).arg(20) << "lyrics search"
            << 0;
        // "%22" is a double quote.
        QTest::newRow("phrase with a quote") << phrase.arg(QStringLiteral("%22")).arg(0).arg(20)
                                             << "lyrics search" << 0;

        const QString songs = QStringLiteral("/melodara/services/muze_music_search?type=songs"
                                             "&artist=%1&title=%2&start=%3&limit=%4");
        QTest::newRow("every song, page 0") << songs.arg(QString(), QString()).arg(0).arg(20)
                                            << "lyrics search" << 20;
        QTest::newRow("every song, page 1") << songs.arg(QString(), QString()).arg(1).arg(20)
                                            << "lyrics search" << 20;
        // Page 3 of 20 starts at song 60, leaving the last 4 of 64.
        QTest::newRow("every song, last page") << songs.arg(QString(), QString()).arg(3).arg(20)
                                               << "lyrics search" << 4;
        QTest::newRow("every song, past the end")
            << songs.arg(QString(), QString()).arg(4).arg(20) << "lyrics search" << 0;
        // The whole catalogue comes back in one page however large the limit.
        QTest::newRow("huge limit capped") << songs.arg(QString(), QString()).arg(0).arg(100000)
                                           << "lyrics search" << CATALOGUE_SONGS;
        QTest::newRow("negative limit gives none")
            << songs.arg(QString(), QString()).arg(0).arg(-5) << "lyrics search" << 0;
        // Lower-case "kestrel" matches inside "Kestrel Drive", so the artist match ignores case
        // and needs only part of the name.
        QTest::newRow("part of an artist's name")
            << songs.arg(QStringLiteral("kestrel"), QString()).arg(0).arg(20) << "lyrics search"
            << 5;

        const QString videos = QStringLiteral("/melodara/services/getYouTubeVideoXML?artist=%1"
                                              "&title=%2&max=%3&conn=1&youtube=false");
        QTest::newRow("videos of an artist")
            << videos.arg(QStringLiteral("Kestrel%20Drive"), QString()).arg(50) << "videos" << 4;
        // No artist or title names every video, and max keeps 5 of them.
        QTest::newRow("videos up to max") << videos.arg(QString(), QString()).arg(5) << "videos"
                                          << 5;

        const QString adverts = QStringLiteral("/melodara/services/adServiceXML?num=%1&adStyle="
                                               "&email=&device=8181");
        QTest::newRow("one advert") << adverts.arg(1) << "adverts" << 1;
        // The catalogue has 4 adverts, so asking for 100 gives 4.
        QTest::newRow("no more adverts than there are") << adverts.arg(100) << "adverts" << 4;

        const QString places = QStringLiteral("/melodara/services/getLocationsXML?location=%1");
        QTest::newRow("places by the start of their name") << places.arg(QStringLiteral("new"))
                                                           << "places" << 78;
        // The accented text is encoded as UTF-8 bytes before it is sent.
        QTest::newRow("place with an accent")
            << places.arg(encoded(QStringLiteral("SÃO"))) << "places" << 75;
        QTest::newRow("empty place text") << places.arg(QString()) << "places" << 0;

        const QString markers = QStringLiteral("/melodara/services/getLocal?artist=%1&title=%2"
                                               "&lat=%3&long=%4&radius=%5&max=%6&device=");
        // Within a radius of 10 there are already more markers than max, so max decides the count.
        QTest::newRow("markers around a point")
            << markers.arg(QString(), QString(), QStringLiteral("40.7165"),
                           QStringLiteral("-73.9757"), QStringLiteral("10"), QStringLiteral("50"))
            << "markers" << 50;
        QTest::newRow("markers up to max")
            << markers.arg(QString(), QString(), QStringLiteral("40.7165"),
                           QStringLiteral("-73.9757"), QStringLiteral("24859"), QStringLiteral("5"))
            << "markers" << 5;
        // The slash in the title is sent unencoded here, unlike in the lyric rows.
        QTest::newRow("one song's markers the world over")
            << markers.arg(QStringLiteral("Ana%20%26%20Los%20Vientos"), QStringLiteral("Day/Night"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("24859"),
                           QStringLiteral("50"))
            << "markers" << 50;

        QTest::newRow("all genres") << QStringLiteral("/sbin/newxml.phtml") << "genres" << 16;
        QTest::newRow("top genres")
            << QStringLiteral("/melodara/services/shoutcast/getTopGenresXML") << "genres" << 10;
        QTest::newRow("top stations") << QStringLiteral("/sbin/newxml.phtml?genre=Top500")
                                      << "stations" << 27;
        QTest::newRow("stations of a genre with a blank")
            << QStringLiteral("/sbin/newxml.phtml?genre=Hip%20Hop") << "stations" << 2;
        QTest::newRow("station search") << QStringLiteral("/sbin/newxml.phtml?search=jazz")
                                        << "stations" << 2;
        // An empty search term gives no stations rather than all of them.
        QTest::newRow("station search for nothing") << QStringLiteral("/sbin/newxml.phtml?search=")
                                                    << "stations" << 0;
    }

    void answersParseWithTheApplicationsClasses()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(int, records);
        const Answer answer = get(path);
        QCOMPARE(answer.status, 200);
        // Only the start is compared, so a charset may follow the type.
        QVERIFY(answer.contentType.startsWith("text/xml"));
        QCOMPARE(counterFor(kind)(answer.body), records);
    }

    void pagesFollowEachOtherWithoutOverlap()
    {
        QList<qint64> songs;
        QVERIFY(readSongIdsOfPages(QStringLiteral("/melodara/services/muze_music_search"
                                                  "?type=songs&artist=&title=&start=%1&limit=20"),
                                   &songs));
        // 64 distinct ids from pages holding 20 + 20 + 20 + 4 = 64 items means no song came twice
        // and none was skipped.
        QCOMPARE(QSet<qint64>(songs.begin(), songs.end()).size(), CATALOGUE_SONGS);
    }

    // One hit a song, at its first line holding the phrase, songs in catalogue order page after
    // page.
    void phraseHitsComeOnceASongInCatalogueOrder()
    {
        QList<qint64> songs;
        QVERIFY(readSongIdsOfPages(
            QStringLiteral("/melodara/services/lyric_search.php?q=the&start=%1&limit=20"), &songs));
        // More than 20 hits means the phrase spans page boundaries, which the order check below
        // then covers.
        QVERIFY(songs.size() > 20);
        // Strictly rising ids rule out a song twice and show catalogue order holding across pages.
        for (int i = 1; i < songs.size(); ++i)
            QVERIFY2(songs[i - 1] < songs[i], qPrintable(QString::number(i)));
    }

    void timedLyricsStrictlyIncrease_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("Day/Night") << "Ana & Los Vientos" << "Day/Night";
        QTest::newRow("Don't Wait") << "The Paper Lanterns" << "Don't Wait";
        QTest::newRow("Björk-like Ö") << "Frøya Lund" << QStringLiteral("Björk-like Ö");
        QTest::newRow("Velvet Hours") << "Marcus Vell" << "Velvet Hours";
        QTest::newRow("Engines at Dawn") << "Kestrel Drive" << "Engines at Dawn";
        QTest::newRow("Mañá Será") << QStringLiteral("Lúa Moreno") << QStringLiteral("Mañá Será");
        QTest::newRow("Neon Rain") << "DJ Halcyon" << "Neon Rain";
        QTest::newRow("Saltwater Letters") << QStringLiteral("Zoë & the Tide")
                                           << "Saltwater Letters";
    }

    // Each song's timed lyric must have at least 16 lines, times that strictly rise from a
    // positive first one, and a last time within the bounds below.
    void timedLyricsStrictlyIncrease()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        const QList<CGetLyricHttpResponse::Item> lines = lyricOf(artist, title);
        QVERIFY(lines.size() >= 16);
        QVERIFY(lines.first().timing > 0);
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY2(lines[i].timing > lines[i - 1].timing, qPrintable(lines[i].text));
        QVERIFY(lines.last().timing >= 60000 && lines.last().timing <= 180000);
    }

    void namesComeBackAsSent_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("ampersand and slash") << "Ana & Los Vientos" << "Day/Night";
        QTest::newRow("apostrophe") << "The Paper Lanterns" << "Don't Wait";
        QTest::newRow("letters beyond ASCII") << QStringLiteral("Frøya Lund")
                                              << QStringLiteral("Björk-like Ö");
        QTest::newRow("tilde and accent") << "Ana & Los Vientos" << QStringLiteral("Café Ñandú");
    }

    void namesComeBackAsSent()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        // Names go out percent-encoded; the search must find exactly one song and give back artist
        // and title equal to what was sent, letter for letter.
        const Answer answer = get(QStringLiteral("/melodara/services/muze_music_search?type=songs"
                                                 "&artist=%1&title=%2&start=0&limit=20")
                                      .arg(encoded(artist), encoded(title)));
        CSearchLyricsHttpResponse response;
        QVERIFY(response.parse(answer.body));
        QCOMPARE(response.getItems().size(), 1);
        QCOMPARE(response.getItems().first().artist, artist);
        QCOMPARE(response.getItems().first().title, title);
        QVERIFY(!response.getItems().first().full_line.isEmpty());
        // The same names must also find the song's lyric.
        QVERIFY(!lyricOf(artist, title).isEmpty());
    }

    void albumPicturesAnswerAsCatalogued_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        // One status per size, for the picture its address answers with; 0 means the answer gives
        // no address for that size.
        QTest::addColumn<QList<int>>("statuses");  // small, medium, large; 0: no address
        QTest::newRow("three sizes") << "Ana & Los Vientos" << "Day/Night"
                                     << QList<int>{200, 200, 200};
        QTest::newRow("small only") << QStringLiteral("Frøya Lund") << "Snow Radio"
                                    << QList<int>{200, 0, 0};
        QTest::newRow("large missing") << "Marcus Vell" << "Velvet Hours"
                                       << QList<int>{200, 200, 404};
        QTest::newRow("unknown song") << "Nobody" << "Nothing" << QList<int>{0, 0, 0};
    }

    void albumPicturesAnswerAsCatalogued()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QList<int>, statuses);
        // size=3 is sent for every song; the rows decide which of the three addresses come back.
        const Answer answer = get(QStringLiteral("/melodara/services/getAlbumArt?artist=%1&album="
                                                 "&title=%2&size=3")
                                      .arg(encoded(artist), encoded(title)));
        CGetAlbumPictureHttpResponse response;
        QVERIFY(response.parse(answer.body));
        const QStringList addresses = {response.getSmallImageUrl(), response.getMediumImageUrl(),
                                       response.getLargeImageUrl()};
        for (int size = 0; size < 3; ++size) {
            if (statuses[size] == 0) {
                QVERIFY(addresses[size].isEmpty());
                continue;
            }
            // A given address must point at this server's /media/ path, so fetching it tests this
            // server and not another host.
            QVERIFY(addresses[size].startsWith(m_server.base() + QStringLiteral("/media/")));
            const Answer picture = getUrl(QUrl(addresses[size]));
            QCOMPARE(picture.status, statuses[size]);
            // A 200 answer must hold a picture that QImage can decode.
            if (picture.status == 200)
                QVERIFY(!QImage::fromData(picture.body).isNull());
        }
    }

    // Of Frøya Lund's videos one has a thumbnail address that answers 404; of Ana & Los Vientos'
    // one has none; every other thumbnail is a 120x90 picture.
    void videoThumbnailsAnswerAsCatalogued()
    {
        // Empty artist and title with max=50 list every video in the catalogue.
        const Answer answer = get(QStringLiteral("/melodara/services/getYouTubeVideoXML?artist=&"
                                                 "title=&max=50&conn=1&youtube=false"));
        CSearchYtbVideoHttpResponse response;
        QVERIFY(response.parse(answer.body));
        int empty = 0, missing = 0;
        for (const CSearchYtbVideoHttpResponse::Item& video : response.getItems()) {
            // Every video's watch page must answer, including the videos without a thumbnail.
            QCOMPARE(get(QStringLiteral("/watch?v=") + video.video_id).status, 200);
            if (video.thumbnail.isEmpty()) {
                ++empty;
                continue;
            }
            const Answer picture = getUrl(QUrl(video.thumbnail));
            if (picture.status == 404) {
                ++missing;
                continue;
            }
            QCOMPARE(QImage::fromData(picture.body).size(), QSize(120, 90));
        }
        QCOMPARE(empty, 1);
        QCOMPARE(missing, 1);
    }

    void playlistNamesTheStreamOnThisServer()
    {
        const Answer answer = get(QStringLiteral("/sbin/tunein-station.pls?id=104"));
        QCOMPARE(answer.status, 200);
        const QStringList lines = QString::fromUtf8(answer.body).split(QLatin1Char('\n'));
        // The playlist's File1 entry must point at this server's own host and port, so a player
        // following it comes back here.
        QVERIFY(lines.contains(QStringLiteral("File1=http://%1/stream/104").arg(m_server.hostAndPort())));
        // An unknown station is refused both as a playlist and as a stream.
        QCOMPARE(get(QStringLiteral("/sbin/tunein-station.pls?id=99999")).status, 404);
        QCOMPARE(get(QStringLiteral("/stream/99999")).status, 404);
    }

    // Station 104 sends 128 kbit/s at its pace; its songs, cut to two seconds, change often.
    void streamKeepsItsBitRateAndNamesTheSongs()
    {
        // The clock starts before the stream is opened, so the time it measures also includes the
        // connection and only loosens the byte limit below.
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<IcyReader> pReader;
        QNetworkReply* pReply = openStream(104, &pReader);
        QVERIFY(pReader);
        // icy-br is the stream's bit rate in kbit/s, compared as sent.
        QCOMPARE(pReply->rawHeader("icy-br"), QByteArray("128"));
        QCOMPARE(pReply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                 QByteArray("audio/mpeg"));
        QTRY_VERIFY_WITH_TIMEOUT(pReader->titles.size() >= 2, TITLES_TIMEOUT_MS);
        const double seconds = clock.elapsed() / 1000.0;
        pReply->abort();
        pReply->deleteLater();
        // 128 kbit/s is 128000 / 8 = 16000 bytes a second; after 5 s, for example, at most (5 + 3)
        // × 16000 = 128000 audio bytes may have arrived.
        QVERIFY(pReader->audioBytes <= (seconds + STREAM_LEAD_SECONDS) * 128000 / 8);
        // The stream must move to a different song between its first two titles.
        QVERIFY(pReader->titles[0] != pReader->titles[1]);
        // Each title must be "Artist - Title" with no hyphen in the artist.
        for (const QString& title : pReader->titles)
            QVERIFY2(QRegularExpression(QStringLiteral("^[^-]+ - .+$")).match(title).hasMatch(),
                     qPrintable(title));
    }

    // Listeners that read slower than the station plays share its stream, each holding its place
    // in it: the server's own memory grows by little for each, however far behind they fall.
    void slowListenersShareTheStationsStream()
    {
        // The server's anonymous resident memory before the listeners, compared below in the same
        // unit as LISTENER_MEMORY_KB.
        const qint64 before = m_server.status("RssAnon");
        const QByteArray request =
            Test::PacedClients::streamRequest(Test::PacedClients::FAST_STATION);
        // Every listener asks for the same station and reads through the smallest receive buffer,
        // so its backlog builds up on the server's side.
        Test::PacedClients listeners(m_server.port(), request, SLOW_LISTENERS,
                                     Test::RawClient::LEAST_RECEIVE_BUFFER);
        // All listeners must have connected before the pacing starts.
        QCOMPARE(listeners.count(), SLOW_LISTENERS);
        qint64 peak = before;
        // Each round reads at 30 % of the station's rate for 250 ms and then samples memory; the
        // peak, not the last sample, is kept.
        for (int ms = 0; ms < SLOW_LISTENING_MS; ms += MEMORY_EVERY_MS) {
            listeners.read(SLOW_LISTENER_BYTES_PER_SECOND, MEMORY_EVERY_MS);
            peak = std::max(peak, m_server.status("RssAnon"));
        }
        // After 6 s of falling behind no listener has been dropped.
        QCOMPARE(listeners.open(), SLOW_LISTENERS);
        // Integer division in KB: a growth of 5000 gives 50 per listener and passes; 6400 gives 64
        // and fails.
        const qint64 perListener = (peak - before) / SLOW_LISTENERS;
        QVERIFY2(perListener < LISTENER_MEMORY_KB, qPrintable(QString::number(perListener)));
    }

    // A station plays the songs of its genre in turn, each from its first byte on: the metadata
    // block that names a song comes right before the song's own audio, as the generated file
    // begins.
    void streamPlaysTheSongsOfItsGenreEachFromItsStart_data()
    {
        // Each row gives a station, its bit rate and every track of its genre as "Artist - Title".
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<QStringList>("tracks");
        const QString ilse = QStringLiteral("Ilse Marchetti & the Lindenhof Ensemble - %1");
        QTest::newRow("Sunday Classical")
            << 127 << 64
            << QStringList{ilse.arg(QStringLiteral("Canticle of the Lamps")),
                           ilse.arg(QStringLiteral("Winter Vespers"))};
        QTest::newRow("Hip Hop Corner") << 112 << 128
                                        << QStringList{QStringLiteral("Corner Static - Morning Shift"),
                                                       QStringLiteral("Corner Static - Tenement Skies")};
        const QString lua = QStringLiteral("Lúa Moreno - %1");
        QTest::newRow("Mañana World Sounds")
            << 125 << 64
            << QStringList{lua.arg(QStringLiteral("Mañá Será")), lua.arg(QStringLiteral("Lúa Chea")),
                           lua.arg(QStringLiteral("Praia Norte")),
                           lua.arg(QStringLiteral("Nós Dous"))};
    }

    void streamPlaysTheSongsOfItsGenreEachFromItsStart()
    {
        QFETCH(int, station);
        QFETCH(int, bitRate);
        QFETCH(QStringList, tracks);
        // Before the stream opens, the station list must already show one of the genre's tracks as
        // playing.
        QVERIFY2(tracks.contains(currentTrackOf(station)), qPrintable(currentTrackOf(station)));
        std::unique_ptr<IcyReader> pReader;
        QNetworkReply* pReply = openStream(station, &pReader);
        QVERIFY(pReader);
        // Called before the event loop runs again, so no byte has been fed yet and titleStarts
        // line up with audio.
        pReader->keepAudio();
        QCOMPARE(pReply->rawHeader("icy-br").toInt(), bitRate);
        // More titles than tracks (3 for 2 tracks) plus SONG_START_BYTES of audio after the last
        // title, so each title, the last included, has enough audio behind it to compare with its
        // file.
        QTRY_VERIFY_WITH_TIMEOUT(pReader->titles.size() > tracks.size()
                                     && pReader->audioBytes
                                            >= pReader->titleStarts.last() + SONG_START_BYTES,
                                 TITLES_TIMEOUT_MS);
        pReply->abort();
        pReply->deleteLater();

        const QStringList& titles = pReader->titles;
        // The titles heard must be exactly the genre's tracks: none from outside it and none left
        // out.
        QCOMPARE(QSet<QString>(titles.begin(), titles.end()),
                 QSet<QString>(tracks.begin(), tracks.end()));
        // The first title is the song that played when the stream began.
        for (int change = 1; change < titles.size(); ++change) {
            // Reads the song's file at the stream's bit rate; a missing file gives an empty array
            // and fails the size check with the title.
            const QByteArray song = stationSong(bitRate, titles[change]);
            QVERIFY2(song.size() > SONG_START_BYTES, qPrintable(titles[change]));
            // The audio after each change must match the first bytes of that song's file, so the
            // song starts from its first byte.
            QVERIFY2(pReader->audio.mid(pReader->titleStarts[change], SONG_START_BYTES)
                         == song.left(SONG_START_BYTES),
                     qPrintable(titles[change]));
        }
    }
};

MELODARA_TEST_MAIN(TestServer)
#include "tst_server.moc"
