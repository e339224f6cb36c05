// The GStreamer audio player on MP3 files generated at test time and played at real speed into a
// fake sink: a tagged file played to its end with the stream's description, a missing file,
// pausing and seeking, a reset in the middle of playback, song paths that a URI must escape, and
// a song that names a local file of its own.
#include "mediaplayer/cgstmediaplayer.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fifotrap.h"
#include "tests/support/hlsfixture.h"
#include "tests/support/mp3fixture.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

using namespace Orvik;
using Test::Mp3Fixture;
using Test::runEventLoop;
using Test::waitUntil;

namespace {

using M = CMediaMetadata;
using StateChange = QPair<int, int>;
const int PLAY_TIMEOUT_MS = 15000;
const int CLIP_MS = 1500;
const int DURATION_TOLERANCE_MS = 100;
// Loading starts playback without a call to play().
const QList<StateChange> PLAYED_TO_END = {{CMediaPlayer::STATE_LOADED, CMediaPlayer::FLAG_NONE},
                                          {CMediaPlayer::STATE_PLAYING, CMediaPlayer::FLAG_NONE},
                                          {CMediaPlayer::STATE_STOPPED, CMediaPlayer::FLAG_EOF}};

QList<StateChange> stateChanges(const QSignalSpy& spy)
{
    QList<StateChange> changes;
    for (const QList<QVariant>& arguments : spy)
        changes.append({arguments.at(0).toInt(), arguments.at(1).toInt()});
    return changes;
}

QList<int> metadataBatches(const QSignalSpy& spy)
{
    QList<int> batches;
    for (const QList<QVariant>& arguments : spy)
        batches.append(int(arguments.at(0).value<M::MetadataFlags>()));
    return batches;
}

bool waitForState(const CMediaPlayer& player, CMediaPlayer::State state,
                  CMediaPlayer::StateFlag flag = CMediaPlayer::FLAG_NONE)
{
    return waitUntil([&] { return player.state() == state && player.stateFlag() == flag; },
                     PLAY_TIMEOUT_MS);
}

bool playsToEnd(const CMediaPlayer& player)
{
    return waitForState(player, CMediaPlayer::STATE_STOPPED, CMediaPlayer::FLAG_EOF);
}

// The way the media library hands a song to the player.
QString libraryUrl(const QString& path)
{
    return QStringLiteral("file://") + path;
}

} // namespace

class TestGstPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
        m_clip = m_dir.filePath(QStringLiteral("clip.mp3"));
        QVERIFY(Mp3Fixture::encode(m_clip, CLIP_MS));
    }

    void playsTaggedFileToItsEnd()
    {
        const QString path = m_dir.filePath(QStringLiteral("tagged.mp3"));
        QVERIFY(QFile::copy(m_clip, path));
        QVERIFY(Mp3Fixture::tag(path, QStringLiteral("Säde – yö"), QStringLiteral("Orvo"),
                                QStringLiteral("Valo")));
        CGstMediaPlayer player;
        QSignalSpy states(&player, &CMediaPlayer::onStateChanged);
        QSignalSpy metadata(&player, &CMediaPlayer::onMetadata);

        player.load(libraryUrl(path));
        QCOMPARE(player.state(), CMediaPlayer::STATE_LOADED);
        QVERIFY(waitUntil([&] { return player.position() > 0; }, PLAY_TIMEOUT_MS));
        QVERIFY(playsToEnd(player));

        QCOMPARE(stateChanges(states), PLAYED_TO_END);
        QVERIFY(qAbs(player.metadata().duration() - CLIP_MS) <= DURATION_TOLERANCE_MS);
        QCOMPARE(player.metadata().mediaType(), int(M::MEDIATYPE_AUDIO));
        QCOMPARE(player.metadata().seekable(), int(M::SEEKABLE_YES));
        QCOMPARE(player.metadata().title(), QStringLiteral("Säde – yö"));
        QCOMPARE(player.metadata().artist(), QStringLiteral("Orvo"));
        QCOMPARE(player.metadata().album(), QStringLiteral("Valo"));
        // The tags arrive in one notification, and each field is announced once. The file has
        // no length header, so its duration is only known some frames into playback.
        const QList<int> batches = metadataBatches(metadata);
        QVERIFY(batches.contains(M::METADATA_TITLE | M::METADATA_ARTIST | M::METADATA_ALBUM));
        for (const int field : {M::METADATA_DURATION, M::METADATA_MEDIATYPE, M::METADATA_SEEKABLE,
                                M::METADATA_TITLE, M::METADATA_ARTIST, M::METADATA_ALBUM}) {
            QCOMPARE(std::count_if(batches.begin(), batches.end(),
                                   [field](int batch) { return batch & field; }),
                     1);
        }
    }

    void missingFileStopsWithError()
    {
        CGstMediaPlayer player;
        player.load(libraryUrl(m_dir.filePath(QStringLiteral("missing.mp3"))));
        QVERIFY(waitForState(player, CMediaPlayer::STATE_STOPPED, CMediaPlayer::FLAG_ERROR));
    }

    // While paused the pipeline reports no position and the player keeps the last one; a seek
    // moves it at once, and playback goes on from there.
    void pauseAndSeek()
    {
        CGstMediaPlayer player;
        player.load(libraryUrl(m_clip));
        QVERIFY(waitUntil([&] { return player.metadata().seekable() == M::SEEKABLE_YES; },
                          PLAY_TIMEOUT_MS));
        player.pause();
        QCOMPARE(player.state(), CMediaPlayer::STATE_PAUSED);
        const int pausedAt = player.position();
        runEventLoop(600);
        QCOMPARE(player.position(), pausedAt);

        const int target = CLIP_MS - 500;
        player.seek(target);
        QCOMPARE(player.position(), target);
        player.play();
        QVERIFY(waitUntil([&] { return player.position() > target; }, PLAY_TIMEOUT_MS));
        QVERIFY(playsToEnd(player));
    }

    void resetInPlaybackGivesAFreshPipeline()
    {
        CGstMediaPlayer player;
        player.load(libraryUrl(m_clip));
        QVERIFY(waitForState(player, CMediaPlayer::STATE_PLAYING));
        player.reset();
        QCOMPARE(player.state(), CMediaPlayer::STATE_STOPPED);
        QSignalSpy states(&player, &CMediaPlayer::onStateChanged);
        player.load(libraryUrl(m_clip));
        QVERIFY(playsToEnd(player));
        QCOMPARE(stateChanges(states), PLAYED_TO_END);
    }

    // The library stores "file://" and the path as it is on disk.
    void playsPathsThatNeedEscaping_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("hash") << "take #2.mp3" << false;
        QTest::newRow("percent") << "100% pure.mp3" << false;
        QTest::newRow("percent sign that looks like an escape") << "a%23b.mp3" << false;
        QTest::newRow("letters beyond ASCII") << "Säde yö.mp3" << false;
        QTest::newRow("a URI already encoded") << "with blank#.mp3" << true;
    }

    void playsPathsThatNeedEscaping()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, encoded);
        const QString path = m_dir.filePath(fileName);
        QVERIFY(Mp3Fixture::encode(path, 300));
        CGstMediaPlayer player;
        player.load(encoded ? QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded())
                            : libraryUrl(path));
        QVERIFY(playsToEnd(player));
    }

    // The song is the one local file that the player opens: a song that is an adaptive stream's
    // playlist names its fragments, which are held to web addresses like a station's.
    void opensNoLocalFileThatTheSongNames()
    {
        Test::FifoTrap pipe;
        QVERIFY(pipe.isValid());
        const QString path = m_dir.filePath(QStringLiteral("stream.m3u8"));
        QFile playlist(path);
        QVERIFY(playlist.open(QIODevice::WriteOnly)
                && playlist.write(Test::HlsFixture::playlistWithFragment(pipe.url())) > 0);
        playlist.close();
        CGstMediaPlayer player;

        player.load(libraryUrl(path));

        QVERIFY(waitUntil(
            [&] { return player.stateFlag() == CMediaPlayer::FLAG_ERROR || pipe.wasOpened(); },
            PLAY_TIMEOUT_MS));
        QVERIFY(!pipe.wasOpened());
        QCOMPARE(player.state(), CMediaPlayer::STATE_STOPPED);
    }

private:
    QTemporaryDir m_dir;
    QString m_clip;
};

MELODARA_TEST_MAIN(TestGstPlayer)
#include "tst_gstplayer.moc"
