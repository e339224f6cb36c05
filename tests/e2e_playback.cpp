// The main roads on a real X display: a song of the local catalogue, sent to the player on the
// URL bus, plays through GStreamer while the player page shows its lyric lines in time; and a
// station of the local services plays its songs, the lyric of each song following it from the
// moment its audio begins. Neither lyric ever shows a line before its time.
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

#include <algorithm>
#include <memory>

using namespace Orvik;

namespace {

// "Day/Night" of the catalogue, its count of lines and the timings (ms) of its lines 1 to 3;
// line 0 shows from the start of the song.
const QString ARTIST = QStringLiteral("Ana & Los Vientos");
const QString TITLE = QStringLiteral("Day/Night");
const QString ALBUM = QStringLiteral("Mar Abierto");
const int LINES = 24;
const QList<int> LINE_TIMINGS = {10500, 15000, 19500};
const int SONG_MS = 23000;

struct Station
{
    int id;
    QString name;
};

// The two classical stations play two songs: "Winter Vespers", a 24-second pad without timed
// lines, and "Canticle of the Lamps", of 16 lines, whose lines 1 and 2 come at 9 and 14 seconds
// and whose last comes at 83.5 seconds. Tuned in as the server starts, Sunday Classical begins
// with "Winter Vespers", so that the song comes with the first change of title; Classical Morning
// begins with the song, so that it comes again with the second change, after "Winter Vespers".
// The screenshot's server cuts every song to 16 seconds, to be done sooner.
const Station SUNDAY_CLASSICAL = {127, QStringLiteral("Sunday Classical")};
const Station CLASSICAL_MORNING = {116, QStringLiteral("Classical Morning")};
const QStringList WHOLE_SONGS;
const QStringList CUT_SONGS = {QStringLiteral("--title-seconds"), QStringLiteral("16")};
const QString RADIO_TITLE = QStringLiteral("Canticle of the Lamps");
const int RADIO_LINES = 16;
const QList<int> RADIO_LINE_TIMINGS = {9000, 14000};
// The first title heard has no start; from the second change of title on, the player had a
// start before.
const int FIRST_CHANGE = 1;
const int SECOND_CHANGE = 2;
// Whole songs: the song (about 88 s) and "Winter Vespers" (24 s) before the song comes with the
// second change, and "Winter Vespers" once more should the first title heard be that one.
const int RADIO_SONG_TIMEOUT_MS = 180000;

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
    bool playStation(const Station& station, const QStringList& serverArguments)
    {
        if (!start(serverArguments))
            return false;
        CMediaInfo item;
        item.setUrl(CServiceHosts::radioUrl(
            QStringLiteral("/sbin/tunein-station.pls?id=%1").arg(station.id)));
        item.setStationName(station.name);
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

// Notes the time at which the radio's song changes to the one named, at the given change of
// title after tuning in or a later one, as the player announces it: from then on its position
// counts from the song's first audio byte.
class SongStart
{
public:
    SongStart(const QString& title, int change)
    {
        m_clock.start();
        QObject::connect(player(), &CMediaPlayer::onMetadata, &m_context, [this, title, change] {
            const QString heard = player()->metadata().title();
            if (heard.isEmpty() || heard == m_lastTitle)
                return;
            m_lastTitle = heard;
            ++m_changes;
            if (m_startMs < 0 && heard == title && m_changes >= change)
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
    QString m_lastTitle;
    // The first title heard counts as change 0.
    int m_changes = -1;
};

// The highest line due at the time (ms): line 0 from the start, line N from timing N on.
int lastLineDue(const QList<int>& timings, int timeMs)
{
    return int(std::count_if(timings.begin(), timings.end(),
                             [timeMs](int timing) { return timing <= timeMs; }));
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

// Watches the lyric from the clock's zero until its last timing has passed: lines 1, 2, ... must
// each show within the tolerance of their timings, no line before its time, and no lyric but the
// one of the count of lines given. Returns what went wrong, or nothing.
template <class Clock>
QString lyricFault(const CLyricsView* lyrics, const QList<int>& timings, int lineCount,
                   const Clock& clock)
{
    const int watchMs = timings.last() + TOLERANCE_MS;
    QList<int> shownAt;
    QString fault;
    Test::waitUntil(
        [&] {
            const int now = int(clock());
            const int line = lyrics->currentLine();
            if (line > lastLineDue(timings, now + TOLERANCE_MS))
                fault = QStringLiteral("line %1 shown at %2 ms").arg(line).arg(now);
            else if (line >= 0 && lyrics->lineCount() != lineCount)
                fault = QStringLiteral("a lyric of %1 lines shown").arg(lyrics->lineCount());
            else if (line == shownAt.size() + 1)
                shownAt << now;
            return !fault.isEmpty() || now > watchMs;
        },
        watchMs + TOLERANCE_MS);
    return fault.isEmpty() ? offsetsOutOfTolerance(shownAt, timings) : fault;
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
    if (argc < 2 || !program.playStation(SUNDAY_CLASSICAL, CUT_SONGS))
        return 1;
    const SongStart songStart(RADIO_TITLE, FIRST_CHANGE);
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
        const QString fault =
            lyricFault(lyrics, LINE_TIMINGS, LINES, [&] { return playing.elapsed(); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The station's stream names a song where its audio begins; the player counts the song's
    // position from there as soon as the title comes, the previous song's time forgotten (24 s of
    // "Winter Vespers" here, whole), and the lyric's lines come at their timings from the song's
    // start.
    void radioSongLyricFollowsWhatIsHeard()
    {
        PlayingProgram program;
        QVERIFY(program.playStation(CLASSICAL_MORNING, WHOLE_SONGS));
        const SongStart songStart(RADIO_TITLE, SECOND_CHANGE);
        QVERIFY(songStart.wait(RADIO_SONG_TIMEOUT_MS));
        const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
        const QString fault = lyricFault(lyrics, RADIO_LINE_TIMINGS, RADIO_LINES,
                                         [&] { return songStart.elapsedSinceStart(); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

MELODARA_TEST_MAIN(TestPlayback)
#include "e2e_playback.moc"
