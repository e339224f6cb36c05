// The internet radio player against an in-process playlist server and an in-process ICY stream
// of generated MP3 played at real speed into a fake sink: which playlists lead to the stream, an
// address the download refuses, streams that are no web address and an endless playlist, and the
// stream titles, the position within the current title and the restart at the end of the stream,
// and streams that answer what the player must not open or decode.
// An HTTP source ranked above GStreamer's own is registered first, as the web view registers one
// once it has played a video.
#include "core/cpicturereader.h"
#include "mediaplayer/cgstradioplayer.h"
#include "mediaplayer/chttpsourcelibrary.h"
#include "tests/support/decoyhttpsource.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fifotrap.h"
#include "tests/support/framewatch.h"
#include "tests/support/hlsfixture.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/icystreamserver.h"
#include "tests/support/mp3fixture.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gst/gst.h>

using namespace Orvik;
using Test::FrameWatch;
using Test::HlsFixture;
using Test::HttpAnswer;
using Test::HttpFixtureServer;
using Test::IcyStreamServer;
using Test::Mp3Fixture;
using Test::waitUntil;

namespace {

using M = CMediaMetadata;
const int TIMEOUT_MS = 15000;
const int STREAM_MS = 6000;
const int KBPS = 32;
// One second of audio between two metadata blocks.
const int META_INTERVAL = KBPS * 1000 / 8;
const QByteArray STREAM_PLACEHOLDER = "STREAM";
const QByteArray PLAYLIST_PATH = "/sbin/tunein-station.pls";
const QByteArray STREAM_PATH = "/stream";
const char PARSE_FAILURE[] = "CGstRadioPlayer::transactionStateChanged: failed to parse playlist";
// How often the test notes the player's position, which the player samples every 300 ms.
const int POSITION_WATCH_MS = 20;
// A position that counts from a title announced just now.
const int AT_ONCE_MS = 100;

// A title as the player announced it, with the position read then and the one read last before.
struct TitleNotice
{
    QString artist;
    QString title;
    int position;
    int positionBefore;
};

guint rankOf(const char* factoryName)
{
    GstPluginFeature* pFeature =
        gst_registry_lookup_feature(gst_registry_get(), factoryName);
    const guint rank = pFeature ? gst_plugin_feature_get_rank(pFeature) : guint(GST_RANK_NONE);
    if (pFeature)
        gst_object_unref(pFeature);
    return rank;
}

bool isPlaying(const CMediaPlayer& player)
{
    return player.state() == CMediaPlayer::STATE_PLAYING;
}

// Loads a playlist that names the stream first, and waits until the stream plays.
bool playsStation(CGstRadioPlayer& player, const IcyStreamServer& stream,
                  HttpFixtureServer& playlists)
{
    playlists.setAnswer(PLAYLIST_PATH, HttpAnswer(200, "File1=" + stream.url("/").toEncoded()));
    player.load(playlists.url(PLAYLIST_PATH).toString());
    return waitUntil([&] { return isPlaying(player) && !stream.requestTargets().isEmpty(); },
                     TIMEOUT_MS);
}

// What a station's stream address answers in place of a stream.
enum StreamAnswer
{
    FRAGMENT_IN_PIPE,  // an adaptive stream's playlist whose fragment is the local pipe
    VARIANT_IN_PIPE,   // an adaptive stream's master playlist whose variant is the local pipe
    HUGE_PICTURE       // a PNG declaring 20000 x 20000 pixels, labelled as MP3
};

HttpAnswer streamAnswer(StreamAnswer answer, const QUrl& pipe)
{
    switch (answer) {
    case FRAGMENT_IN_PIPE:
        return HlsFixture::answerWithFragment(pipe);
    case VARIANT_IN_PIPE:
        return HlsFixture::answerWithVariant(pipe);
    case HUGE_PICTURE:
        break;
    }
    return HttpAnswer(200, Test::blackPngOf(QSize(20000, 20000)))
        .withHeader("Content-Type", "audio/mpeg");
}

} // namespace

class TestRadioPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
        QVERIFY(Test::DecoyHttpSource::registerElement());
        m_standardSourceRank = rankOf("souphttpsrc");
        QVERIFY(rankOf(Test::DecoyHttpSource::FACTORY_NAME) > m_standardSourceRank);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stream.mp3"));
        QVERIFY(Mp3Fixture::encode(path, STREAM_MS, KBPS));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_streamAudio = file.readAll();
        FrameWatch::start(CPictureReader::MAX_SIDE);
    }

    void findsTheStreamInThePlaylist_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<bool>("plays");
        QTest::newRow("first entry on the third line")
            << 200
            << QByteArray("[playlist]\nNumberOfEntries=2\nFile1=STREAM\nTitle1=One\n"
                          "File2=http://127.0.0.1:9/second\n")
            << true;
        QTest::newRow("CR LF and blank lines")
            << 200
            << QByteArray("[playlist]\r\n\r\nNumberOfEntries=1\r\n\r\nFile1=STREAM\r\n\r\n")
            << true;
        QTest::newRow("no first entry")
            << 200 << QByteArray("[playlist]\nFile2=STREAM\nFile3=STREAM\n") << false;
        QTest::newRow("not found") << 404 << QByteArray() << false;
    }

    void findsTheStreamInThePlaylist()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, playlist);
        QFETCH(bool, plays);
        IcyStreamServer stream(m_streamAudio, META_INTERVAL);
        const QByteArray streamPath =
            "/stream/" + QByteArray(QTest::currentDataTag()).toPercentEncoding();
        playlist.replace(STREAM_PLACEHOLDER, stream.url(streamPath).toEncoded());
        HttpFixtureServer playlists;
        playlists.setAnswer(PLAYLIST_PATH, HttpAnswer(status, playlist));
        CGstRadioPlayer player;
        if (!plays)
            QTest::ignoreMessage(QtDebugMsg, PARSE_FAILURE);

        player.load(playlists.url(PLAYLIST_PATH).toString());

        if (plays) {
            QVERIFY(waitUntil(
                [&] { return isPlaying(player) && !stream.requestTargets().isEmpty(); },
                TIMEOUT_MS));
            QCOMPARE(stream.requestTargets(), QList<QByteArray>{streamPath});
            QCOMPARE(stream.metadataRequested(), QList<bool>{true});
        } else {
            QVERIFY(waitUntil([&] { return player.stateFlag() == CMediaPlayer::FLAG_ERROR; },
                              TIMEOUT_MS));
            QCOMPARE(player.state(), CMediaPlayer::STATE_STOPPED);
            QVERIFY(stream.requestTargets().isEmpty());
        }
    }

    void refusesWhatIsNoWebStream_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("endless");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral(
            "^CGstRadioPlayer::transactionStateChanged: stream address refused: ");
        QTest::newRow("local file")
            << QByteArray("file://DIR/stream.mp3") << false << refused + "file://";
        QTest::newRow("named pipe") << QByteArray("PIPE") << false << refused + "file://";
        QTest::newRow("path") << QByteArray("DIR/stream.mp3") << false << refused + "/";
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/stream") << false << refused + "ftp://";
        QTest::newRow("endless playlist")
            << QByteArray() << true
            << QStringLiteral("^CHttpTransaction::onHttpDone answer refused: its "
                              "body is longer than 65536 bytes$");
    }

    void refusesWhatIsNoWebStream()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, endless);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile local(dir.filePath(QStringLiteral("stream.mp3")));
        QVERIFY(local.open(QIODevice::WriteOnly) && local.write(m_streamAudio) > 0);
        local.close();
        Test::FifoTrap pipe;
        QVERIFY(pipe.isValid());
        HttpFixtureServer playlists;
        entry.replace("DIR", QFile::encodeName(dir.path()));
        entry.replace("PIPE", pipe.url().toEncoded());
        HttpAnswer answer(200, "[playlist]\nFile1=" + entry + '\n');
        if (endless)
            answer.withGeneratedBody(HttpAnswer::ENDLESS);
        playlists.setAnswer(PLAYLIST_PATH, answer);
        CGstRadioPlayer player;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(message));
        if (endless)
            QTest::ignoreMessage(QtDebugMsg, PARSE_FAILURE);

        player.load(playlists.url(PLAYLIST_PATH).toString());

        QVERIFY(waitUntil([&] { return player.stateFlag() == CMediaPlayer::FLAG_ERROR; }, TIMEOUT_MS));
        QCOMPARE(player.state(), CMediaPlayer::STATE_STOPPED);
    }

    // The stream is a web address, but what it answers is GStreamer's to open: the playlists and
    // fragments that an adaptive stream names are opened only when they are web addresses too, and
    // a picture, whatever the answer's type says, is decoded only within the bound.
    void streamAnswerIsBounded_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("playlist naming a local fragment") << int(FRAGMENT_IN_PIPE);
        QTest::newRow("master playlist naming a local playlist") << int(VARIANT_IN_PIPE);
        QTest::newRow("20000 x 20000 picture labelled MP3") << int(HUGE_PICTURE);
    }

    void streamAnswerIsBounded()
    {
        QFETCH(int, answer);
        Test::FifoTrap pipe;
        QVERIFY(pipe.isValid());
        HttpFixtureServer server;
        server.setAnswer(STREAM_PATH, streamAnswer(StreamAnswer(answer), pipe.url()));
        server.setAnswer(PLAYLIST_PATH,
                         HttpAnswer(200, "File1=" + server.url(STREAM_PATH).toEncoded()));
        FrameWatch::reset();
        CGstRadioPlayer player;

        player.load(server.url(PLAYLIST_PATH).toString());

        QVERIFY(waitUntil(
            [&] {
                return player.stateFlag() == CMediaPlayer::FLAG_ERROR || pipe.wasOpened()
                       || FrameWatch::sawLongerSide();
            },
            TIMEOUT_MS));
        QVERIFY(!pipe.wasOpened());
        QVERIFY(!FrameWatch::sawLongerSide());
        QCOMPARE(player.state(), CMediaPlayer::STATE_STOPPED);
    }

    // The previous station's playlist must not be fetched again in its place.
    void refusedPlaylistAddressFailsTheLoad()
    {
        IcyStreamServer stream(m_streamAudio, META_INTERVAL);
        HttpFixtureServer playlists;
        CGstRadioPlayer player;
        QVERIFY(playsStation(player, stream, playlists));

        QTest::ignoreMessage(QtWarningMsg, "CMediaPlayer::load: doLoad failed");
        player.load(QStringLiteral("ftp://127.0.0.1/station.pls"));
        Test::runEventLoop(300);

        QCOMPARE(player.state(), CMediaPlayer::STATE_STOPPED);
        QCOMPARE(playlists.requests().size(), 1);
        QCOMPARE(stream.requestTargets().size(), 1);
    }

    // GStreamer's HTTP source reads through whichever libsoup is in the process. With version
    // 3.2 a station stopped while the source waits for its next bytes crashes the program now and
    // then (a stream let go after its cancelled request), so the player's streams go through
    // version 2, and version 3 is never loaded beside it.
    void streamsThroughTheLibraryThatStopsSafely()
    {
        IcyStreamServer stream(m_streamAudio, META_INTERVAL);
        HttpFixtureServer playlists;
        CGstRadioPlayer player;
        QVERIFY(playsStation(player, stream, playlists));
        player.stop();

        QVERIFY(CHttpSourceLibrary::isLoaded(CHttpSourceLibrary::SAFE_VERSION));
        QVERIFY(!CHttpSourceLibrary::isLoaded(CHttpSourceLibrary::CRASHING_VERSION));
    }

    // Titles come once a second: the first has no start, so the position stays 0 until the
    // title changes; from then on it counts from the change, and reads so as soon as the change
    // is announced (the second change shows it: at the first the position was 0 anyway). A title
    // heard again changes nothing. The stream ends after six seconds and is opened again.
    void followsStreamTitlesAndRestarts()
    {
        IcyStreamServer stream(m_streamAudio, META_INTERVAL);
        stream.announceTitle(0, "Artist A - Song One");
        stream.announceTitle(1, "Artist B - Part One - Part Two");
        stream.announceTitle(3, "Artist B - Part One - Part Two");
        stream.announceTitle(4, "Station Jingle");
        HttpFixtureServer playlists;
        playlists.setAnswer(PLAYLIST_PATH, HttpAnswer(200, "File1=" + stream.url("/").toEncoded()));
        CGstRadioPlayer player;
        int positionSeen = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] { positionSeen = player.position(); });
        watch.start(POSITION_WATCH_MS);
        QList<TitleNotice> notices;
        connect(&player, &CMediaPlayer::onMetadata, this, [&](M::MetadataFlags flags) {
            if (flags & (M::METADATA_TITLE | M::METADATA_ARTIST))
                notices.append({player.metadata().artist(), player.metadata().title(),
                                player.position(), positionSeen});
        });
        QSignalSpy states(&player, &CMediaPlayer::onStateChanged);

        player.load(playlists.url(PLAYLIST_PATH).toString());
        QVERIFY(waitUntil([&] { return stream.requestTargets().size() == 2 && isPlaying(player); },
                          TIMEOUT_MS));

        QVERIFY(notices.size() >= 3);
        QCOMPARE(notices.at(0).artist, QStringLiteral("Artist A"));
        QCOMPARE(notices.at(0).title, QStringLiteral("Song One"));
        QCOMPARE(notices.at(0).position, 0);
        QCOMPARE(notices.at(1).artist, QStringLiteral("Artist B"));
        QCOMPARE(notices.at(1).title, QStringLiteral("Part One - Part Two"));
        QCOMPARE(notices.at(2).artist, QString());
        QCOMPARE(notices.at(2).title, QStringLiteral("Station Jingle"));
        // Three seconds into the second title, less the sampling delays of the position.
        QVERIFY2(notices.at(2).positionBefore >= 2000 && notices.at(2).positionBefore <= 3600,
                 qPrintable(QString::number(notices.at(2).positionBefore)));
        QVERIFY2(notices.at(2).position < AT_ONCE_MS,
                 qPrintable(QStringLiteral("second change announced at %1 ms")
                                .arg(notices.at(2).position)));

        QList<int> stateList;
        QList<int> flags;
        for (const QList<QVariant>& arguments : states) {
            stateList << arguments.at(0).toInt();
            flags << arguments.at(1).toInt();
        }
        QVERIFY(stateList.indexOf(CMediaPlayer::STATE_STOPPED)
                > stateList.indexOf(CMediaPlayer::STATE_PLAYING));
        QCOMPARE(stateList.last(), int(CMediaPlayer::STATE_PLAYING));
        QVERIFY(!flags.contains(CMediaPlayer::FLAG_EOF));
        QVERIFY(!flags.contains(CMediaPlayer::FLAG_ERROR));
        QCOMPARE(rankOf("souphttpsrc"), m_standardSourceRank);
    }

private:
    QByteArray m_streamAudio;
    guint m_standardSourceRank = GST_RANK_NONE;
};

MELODARA_TEST_MAIN(TestRadioPlayer)
#include "tst_radioplayer.moc"
