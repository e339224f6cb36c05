// The main roads on a real X display: a song of the local catalogue, sent to the player on the
// URL bus, plays through GStreamer while the player page shows its lyric lines in time; and a
// station of the local services plays its songs, the lyric of each song following it from the
// moment its audio begins.
#include "app/cmainwindow.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cgstmediaplayer.h"
#include "mediaplayer/cmediamanager.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cadvertlabel.h"
#include "pages/calbumpict.h"
#include "pages/clyriclabel.h"
#include "pages/clyricsview.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/localserver.h"
#include "tests/support/mp3fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

using namespace Orvik;

namespace {

// "Day/Night" of the catalogue and the timings (ms) of its lines 1 to 3; line 0 shows from the
// start of the song.
const QString ARTIST = QStringLiteral("Ana & Los Vientos");
const QString TITLE = QStringLiteral("Day/Night");
const QString ALBUM = QStringLiteral("Mar Abierto");
const QList<int> LINE_TIMINGS = {10500, 15000, 19500};
const int SONG_MS = 23000;

// Sunday Classical plays two songs, cut to 16 seconds by the server: "Winter Vespers" first,
// then "Canticle of the Lamps", whose lines 1 and 2 come at 9 and 14 seconds.
const QString STATION_PLAYLIST = QStringLiteral("/sbin/tunein-station.pls?id=127");
const QString STATION = QStringLiteral("Sunday Classical");
const QStringList STATION_SERVER_ARGUMENTS = {QStringLiteral("--title-seconds"),
                                              QStringLiteral("16")};
const QString RADIO_TITLE = QStringLiteral("Canticle of the Lamps");
const QList<int> RADIO_LINE_TIMINGS = {9000, 14000};
// Two rounds of the station's programme, should the first title heard be the song itself.
const int RADIO_SONG_TIMEOUT_MS = 80000;

// The label polls every 300 ms and looks 300 ms ahead; the playing clock starts with the state.
const int TOLERANCE_MS = 700;

CMediaPlayer* player()
{
    return CMediaManager::getInstance()->activePlayer();
}

// The program's window against the local services program, playing a catalogue song from a
// generated file or a station of the services.
class PlayingProgram
{
public:
    bool playSong()
    {
        const QString song = m_folder.filePath(QStringLiteral("day-night.mp3"));
        if (!start({}) || !m_folder.isValid()
            || !Test::Mp3Fixture::encode(song, SONG_MS, 128, 2)
            || !Test::Mp3Fixture::tag(song, TITLE, ARTIST, ALBUM))
            return false;
        CMediaInfo item;
        item.setUrl(QStringLiteral("file://") + song);
        item.setArtist(ARTIST);
        item.setTitle(TITLE);
        item.setAlbum(ALBUM);
        return play(QStringLiteral("mediaplayer://playaudio"), item);
    }

    // As the station list sends a tapped station.
    bool playStation()
    {
        if (!start(STATION_SERVER_ARGUMENTS))
            return false;
        CMediaInfo item;
        item.setUrl(CServiceHosts::radioUrl(STATION_PLAYLIST));
        item.setStationName(STATION);
        return play(QStringLiteral("mediaplayer://playradio"), item);
    }

    template <class Widget>
    Widget* find() const
    {
        return m_window->findChild<Widget*>();
    }

    // Waits until the player page shows its picture and an advert, and saves the window's
    // picture.
    bool saveScreenshot(const QString& path)
    {
        CAdvertLabel* advert = find<CAdvertLabel>();
        if (!Test::waitUntil([&] { return !advert->isFetching(); }, 30000))
            return false;
        // A blank of 20 seconds between adverts is skipped.
        if (advert->rotationState() != CAdvertLabel::STATE_SHOWING)
            advert->expireRotationTimer();
        const bool ready = Test::waitUntil(
            [&] {
                return advert->rotationState() == CAdvertLabel::STATE_SHOWING
                       && !advert->isFetching() && !find<CAlbumPict>()->isFetching();
            },
            10000);
        // Without a window manager the window keeps its first size: give it the whole screen.
        m_window->setGeometry(m_window->screen()->geometry());
        Test::runEventLoop(500);
        return ready && m_window->grab().save(path);
    }

private:
    bool start(const QStringList& serverArguments)
    {
        if (!m_server.start(serverArguments))
            return false;
        CServiceHosts::setLyricsHost(m_server.hostAndPort());
        CServiceHosts::setRadioHost(m_server.hostAndPort());
        CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
        // Built once the services' host is known: the advert request fixes its header when made.
        m_window = std::make_unique<CMainWindow>();
        m_window->showFullScreen();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    bool play(const QString& command, const CMediaInfo& item)
    {
        CUrlDispatcher::getInstance()->dispatch(command, QVariant::fromValue(CPlayList({item}, 0)));
        return Test::waitUntil([] { return player()->state() == CMediaPlayer::STATE_PLAYING; },
                               10000);
    }

    Test::LocalServer m_server;
    QTemporaryDir m_folder;
    std::unique_ptr<CMainWindow> m_window;
};

// Notes the time at which the radio's song changes to the one named, as the player announces
// it: from then on its position counts from the song's first audio byte.
class SongStart
{
public:
    explicit SongStart(const QString& title)
    {
        m_clock.start();
        QObject::connect(player(), &CMediaPlayer::onMetadata, &m_context, [this, title] {
            if (m_startMs < 0 && player()->metadata().title() == title && player()->position() >= 0)
                m_startMs = m_clock.elapsed();
        });
    }

    bool wait(int timeoutMs) const
    {
        return Test::waitUntil([this] { return m_startMs >= 0; }, timeoutMs);
    }
    qint64 elapsedSinceStart() const { return m_clock.elapsed() - m_startMs; }

private:
    QObject m_context;
    QElapsedTimer m_clock;
    qint64 m_startMs = -1;
};

// The times (ms from the clock's start) at which the lyric shows lines 1, 2, ..., one for each
// timing; fewer when they do not all come within the time given.
template <class Clock>
QList<int> lineShowTimes(const CLyricsView* lyrics, const QList<int>& timings, const Clock& clock,
                         int timeoutMs)
{
    QList<int> shownAt;
    Test::waitUntil(
        [&] {
            if (lyrics->currentLine() == shownAt.size() + 1)
                shownAt << int(clock());
            return shownAt.size() == timings.size();
        },
        timeoutMs);
    return shownAt;
}

QString offsetsOutOfTolerance(const QList<int>& shownAt, const QList<int>& timings)
{
    if (shownAt.size() != timings.size())
        return QStringLiteral("lines shown: %1 of %2").arg(shownAt.size()).arg(timings.size());
    for (int index = 0; index < timings.size(); ++index) {
        const int offset = shownAt.at(index) - timings.at(index);
        if (qAbs(offset) > TOLERANCE_MS)
            return QStringLiteral("line %1 shown %2 ms off").arg(index + 1).arg(offset);
    }
    return QString();
}

} // namespace

// Plays the song until its second lyric line shows, with picture and advert, and saves the
// window's picture to the path given.
MELODARA_SCENARIO(screenshot)
{
    QApplication app(argc, argv);
    PlayingProgram program;
    if (argc < 2 || !program.playSong())
        return 1;
    const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
    return Test::waitUntil([&] { return lyrics->currentLine() >= 1; }, 30000)
                   && program.saveScreenshot(QString::fromLocal8Bit(argv[1]))
               ? 0
               : 1;
}

// Plays the station until a song of its own shows its second lyric line, and saves the window's
// picture to the path given.
MELODARA_SCENARIO(radioScreenshot)
{
    QApplication app(argc, argv);
    PlayingProgram program;
    if (argc < 2 || !program.playStation())
        return 1;
    const SongStart songStart(RADIO_TITLE);
    const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
    return songStart.wait(RADIO_SONG_TIMEOUT_MS)
                   && Test::waitUntil([&] { return lyrics->currentLine() >= 1; }, 15000)
                   && program.saveScreenshot(QString::fromLocal8Bit(argv[1]))
               ? 0
               : 1;
}

class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void lyricLinesFollowThePlayingSong()
    {
        PlayingProgram program;
        QVERIFY(program.playSong());
        QElapsedTimer playing;
        playing.start();
        const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
        QVERIFY(Test::waitUntil([&] { return lyrics->currentLine() == 0; }, 5000));
        const QList<int> shownAt =
            lineShowTimes(lyrics, LINE_TIMINGS, [&] { return playing.elapsed(); }, SONG_MS);
        const QString fault = offsetsOutOfTolerance(shownAt, LINE_TIMINGS);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(lyrics->lineCount(), 24);
    }

    // The station's stream names a song where its audio begins; the player counts the song's
    // position from there, and the lyric's lines come at their timings from the song's start.
    void radioSongLyricFollowsWhatIsHeard()
    {
        PlayingProgram program;
        QVERIFY(program.playStation());
        const SongStart songStart(RADIO_TITLE);
        QVERIFY(songStart.wait(RADIO_SONG_TIMEOUT_MS));
        const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
        const QList<int> shownAt =
            lineShowTimes(lyrics, RADIO_LINE_TIMINGS,
                          [&] { return songStart.elapsedSinceStart(); }, 16000);
        const QString fault = offsetsOutOfTolerance(shownAt, RADIO_LINE_TIMINGS);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(lyrics->lineCount(), 16);
    }
};

MELODARA_TEST_MAIN(TestPlayback)
#include "e2e_playback.moc"
