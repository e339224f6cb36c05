// The media manager with fake players: one active player at a time, resets on every switch,
// relayed signals tagged with the active type, the players' release at quit, and the toolbar's
// playing picture that follows the active player.
#include "app/cmaintoolbar.h"
#include "mediaplayer/cmediamanager.h"
#include "tests/support/fakeplayers.h"
#include "tests/support/rendering.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"
#include "ui/cmdtoolbutton.h"

#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace Orvik;
using Test::fakePlayer;
using Test::installFakePlayers;

namespace {

// The three player types the manager holds; each loop below goes over all of them, and
// initTestCase expects exactly three fakes to have been made.
const CMediaManager::PlayerType PLAYER_TYPES[] = {
    CMediaManager::PLAYER_AUDIO, CMediaManager::PLAYER_VIDEO, CMediaManager::PLAYER_RADIO};

// The manager's signals share their names with its relay slots.
const auto STATE_CHANGED =
    qOverload<CMediaManager::PlayerType, CMediaPlayer::State, CMediaPlayer::StateFlag>(
        &CMediaManager::onStateChanged);
// Each overload carries the player type as its first argument, which the spies read back with
// value<CMediaManager::PlayerType>().
const auto MEDIA_CHANGED =
    qOverload<CMediaManager::PlayerType, const QString&>(&CMediaManager::onMediaChanged);
const auto METADATA =
    qOverload<CMediaManager::PlayerType, CMediaMetadata::MetadataFlags>(&CMediaManager::onMetadata);

// Empties every fake's record of calls, so later comparisons see only the calls made after this
// point.
void clearCalls()
{
    for (const CMediaManager::PlayerType type : PLAYER_TYPES)
        fakePlayer(type)->calls.clear();
}

using Test::imageOf;

// Renders the button's current icon at the button's own icon size in the given state, converted to
// ARGB32 so QCOMPARE against imageOf compares pixels in one fixed format.
QImage shown(const QToolButton* button, QIcon::State state)
{
    return button->icon().pixmap(button->iconSize(), QIcon::Normal, state).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

} // namespace

// Counts the fakes still present after the application's event loop ends; the test expects
// fakePlayer to yield null once a player has been released, so the printed number is how many
// survived.
MELODARA_SCENARIO(playersReleasedAtQuit)
{
    QApplication app(argc, argv);
    installFakePlayers();
    CMediaManager::getInstance();
    // A zero timer queues the quit, so exec starts the loop and returns at once, running the
    // application's quit-time handling.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    const auto alive = std::count_if(std::begin(PLAYER_TYPES), std::end(PLAYER_TYPES),
                                     [](auto type) { return fakePlayer(type) != nullptr; });
    std::printf("alive %d\n", int(alive));
    return 0;
}

class TestMediaManager : public QObject
{
    Q_OBJECT

private:
    // The manager is one shared instance for every test, so state carries from test to test unless
    // init puts it back.
    CMediaManager* manager() const { return CMediaManager::getInstance(); }

private slots:
    // The fakes must be installed before the first getInstance, so the manager builds them instead
    // of real players. Building makes the audio player active and resets only that one; the radio
    // player sees no call.
    void initTestCase()
    {
        installFakePlayers();
        QCOMPARE(manager()->activePlayerType(), CMediaManager::PLAYER_AUDIO);
        QCOMPARE(Test::fakePlayersMade(), 3);
        for (const CMediaManager::PlayerType type : PLAYER_TYPES) {
            QVERIFY(fakePlayer(type));
            QCOMPARE(manager()->player(type), fakePlayer(type));
        }
        QCOMPARE(fakePlayer(CMediaManager::PLAYER_AUDIO)->calls,
                 QStringList{QStringLiteral("reset")});
        QVERIFY(fakePlayer(CMediaManager::PLAYER_RADIO)->calls.isEmpty());
    }

    // Switching to audio when it is already active changes nothing, so the calls left from earlier
    // tests are cleared here.
    void init()
    {
        manager()->setActivePlayer(CMediaManager::PLAYER_AUDIO);
        clearCalls();
    }

    // Choosing the active type again returns the same player, emits no change and resets nothing.
    void choosingTheActiveTypeAgainChangesNothing()
    {
        QSignalSpy changes(manager(), &CMediaManager::onActivePlayerChanged);
        QCOMPARE(manager()->setActivePlayer(CMediaManager::PLAYER_AUDIO),
                 fakePlayer(CMediaManager::PLAYER_AUDIO));
        QCOMPARE(changes.count(), 0);
        QVERIFY(fakePlayer(CMediaManager::PLAYER_AUDIO)->calls.isEmpty());
    }

    // A switch resets the old player, which stops it, and also resets the new one. The old
    // player's reset still comes through as a state signal tagged with the audio type.
    void switchingResetsBothPlayersAndSilencesTheOldOne()
    {
        Test::FakeMediaPlayer* audio = fakePlayer(CMediaManager::PLAYER_AUDIO);
        Test::FakeMediaPlayer* radio = fakePlayer(CMediaManager::PLAYER_RADIO);
        audio->load(QStringLiteral("file:///a.mp3"));
        audio->play();
        clearCalls();
        QSignalSpy changes(manager(), &CMediaManager::onActivePlayerChanged);
        QSignalSpy states(manager(), STATE_CHANGED);

        QCOMPARE(manager()->setActivePlayer(CMediaManager::PLAYER_RADIO), radio);
        QCOMPARE(audio->state(), CMediaPlayer::STATE_STOPPED);
        QCOMPARE(audio->calls, QStringList{QStringLiteral("reset")});
        QCOMPARE(radio->calls, QStringList{QStringLiteral("reset")});
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().value<CMediaManager::PlayerType>(), CMediaManager::PLAYER_RADIO);
        // The audio player's reset was still heard: it was the active one then.
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.first().first().value<CMediaManager::PlayerType>(), CMediaManager::PLAYER_AUDIO);

        // After the switch the audio player's signals are no longer relayed, so the count stays at
        // one.
        audio->load(QStringLiteral("file:///b.mp3"));
        QCOMPARE(states.count(), 1);
    }

    // Load yields one media signal and one STATE_LOADED state signal. The metadata signal fires on
    // notify and carries just the duration flag.
    void activePlayerSignalsArriveTagged()
    {
        manager()->setActivePlayer(CMediaManager::PLAYER_VIDEO);
        Test::FakeMediaPlayer* video = fakePlayer(CMediaManager::PLAYER_VIDEO);
        QSignalSpy media(manager(), MEDIA_CHANGED);
        QSignalSpy states(manager(), STATE_CHANGED);
        QSignalSpy metadata(manager(), METADATA);
        video->load(QStringLiteral("http://host/watch?v=1"));
        video->mutableMetadata().setDuration(5000);
        video->mutableMetadata().notify();

        QCOMPARE(media.count(), 1);
        QCOMPARE(media.first().at(0).value<CMediaManager::PlayerType>(), CMediaManager::PLAYER_VIDEO);
        QCOMPARE(media.first().at(1).toString(), QStringLiteral("http://host/watch?v=1"));
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.first().at(1).value<CMediaPlayer::State>(), CMediaPlayer::STATE_LOADED);
        QCOMPARE(metadata.count(), 1);
        QCOMPARE(metadata.first().at(1).value<CMediaMetadata::MetadataFlags>(),
                 CMediaMetadata::MetadataFlags(CMediaMetadata::METADATA_DURATION));
    }

    // The Off picture shows the playing image only while the active player plays; On keeps the
    // highlighted image.
    void toolbarShowsThatSomethingPlays()
    {
        CMainToolbar toolbar(nullptr);
        CMDToolButton* button = toolbar.button(CMainToolbar::BUTTON_MEDIAPLAYER);
        Test::FakeMediaPlayer* audio = fakePlayer(CMediaManager::PLAYER_AUDIO);
        audio->load(QStringLiteral("file:///a.mp3"));
        audio->play();
        QCOMPARE(shown(button, QIcon::Off), imageOf(QStringLiteral("tab_audio_player_playing.png")));
        QCOMPARE(shown(button, QIcon::On), imageOf(QStringLiteral("tab_audio_player_hl.png")));
        audio->pause();
        QCOMPARE(shown(button, QIcon::Off), imageOf(QStringLiteral("tab_audio_player.png")));

        // A player that is not the active one does not count.
        fakePlayer(CMediaManager::PLAYER_RADIO)->play();
        QCOMPARE(shown(button, QIcon::Off), imageOf(QStringLiteral("tab_audio_player.png")));
    }

    // Runs the scenario in a separate process, so quitting its application leaves this test's
    // shared manager and players in place.
    void playersAreReleasedAtQuit()
    {
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("playersReleasedAtQuit"));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output.trimmed(), QByteArray("alive 0"));
    }
};

MELODARA_TEST_MAIN(TestMediaManager)
#include "tst_mediamanager.moc"
