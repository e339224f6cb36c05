// The main road on a real X display: a song of the local catalogue, sent to the player on the
// URL bus, plays through GStreamer while the player page shows its lyric lines in time.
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
// The label polls every 300 ms and looks 300 ms ahead; the playing clock starts with the state.
const int TOLERANCE_MS = 700;

// The program's window playing one catalogue song from a generated file, against the local
// services program.
class PlayingProgram
{
public:
    bool start()
    {
        if (!m_server.start() || !m_folder.isValid())
            return false;
        CServiceHosts::setLyricsHost(m_server.hostAndPort());
        CServiceHosts::setRadioHost(m_server.hostAndPort());
        CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
        const QString song = m_folder.filePath(QStringLiteral("day-night.mp3"));
        if (!Test::Mp3Fixture::encode(song, SONG_MS, 128, 2)
            || !Test::Mp3Fixture::tag(song, TITLE, ARTIST, ALBUM))
            return false;
        // Built once the services' host is known: the advert request fixes its header when made.
        m_window = std::make_unique<CMainWindow>();
        m_window->showFullScreen();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return false;
        CMediaInfo item;
        item.setUrl(QStringLiteral("file://") + song);
        item.setArtist(ARTIST);
        item.setTitle(TITLE);
        item.setAlbum(ALBUM);
        CUrlDispatcher::getInstance()->dispatch(QStringLiteral("mediaplayer://playaudio"),
                                                QVariant::fromValue(CPlayList({item}, 0)));
        return Test::waitUntil([] { return player()->state() == CMediaPlayer::STATE_PLAYING; }, 10000);
    }

    static CMediaPlayer* player() { return CMediaManager::getInstance()->activePlayer(); }

    template <class Widget>
    Widget* find() const
    {
        return m_window->findChild<Widget*>();
    }

    CMainWindow& window() { return *m_window; }

private:
    Test::LocalServer m_server;
    QTemporaryDir m_folder;
    std::unique_ptr<CMainWindow> m_window;
};

} // namespace

// Plays the song until its second lyric line shows, with picture and advert, and saves the
// window's picture to the path given.
MELODARA_SCENARIO(screenshot)
{
    QApplication app(argc, argv);
    PlayingProgram program;
    if (argc < 2 || !program.start())
        return 1;
    const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
    CAdvertLabel* advert = program.find<CAdvertLabel>();
    // The advert's first blank of 20 seconds is skipped.
    const bool ready =
        Test::waitUntil([&] { return lyrics->currentLine() >= 1 && !advert->isFetching(); }, 30000)
        && (advert->expireRotationTimer(), true)
        && Test::waitUntil(
            [&] {
                return advert->rotationState() == CAdvertLabel::STATE_SHOWING
                       && !advert->isFetching() && !program.find<CAlbumPict>()->isFetching();
            },
            10000);
    // Without a window manager the window keeps its first size: give it the whole screen.
    program.window().setGeometry(program.window().screen()->geometry());
    Test::runEventLoop(500);
    return ready && program.window().grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void lyricLinesFollowThePlayingSong()
    {
        PlayingProgram program;
        QVERIFY(program.start());
        QElapsedTimer playing;
        playing.start();
        const CLyricsView* lyrics = program.find<CLyricLabel>()->lyricsView();
        QVERIFY(Test::waitUntil([&] { return lyrics->currentLine() == 0; }, 5000));
        QList<int> shownAt;
        const bool allShown = Test::waitUntil(
            [&] {
                if (lyrics->currentLine() == shownAt.size() + 1)
                    shownAt << int(playing.elapsed());
                return shownAt.size() == LINE_TIMINGS.size();
            },
            SONG_MS);
        QVERIFY2(allShown, qPrintable(QStringLiteral("lines shown: %1").arg(shownAt.size())));
        for (int index = 0; index < LINE_TIMINGS.size(); ++index) {
            const int offset = shownAt.at(index) - LINE_TIMINGS.at(index);
            QVERIFY2(qAbs(offset) <= TOLERANCE_MS,
                     qPrintable(QStringLiteral("line %1 shown %2 ms off").arg(index + 1).arg(offset)));
        }
        QCOMPARE(lyrics->lineCount(), 24);
    }
};

MELODARA_TEST_MAIN(TestPlayback)
#include "e2e_playback.moc"
