// The media description types and the player state machine, driven through a fake player.
#include "core/cossocontext.h"
#include "mediaplayer/cmediaplayer.h"
#include "mediaplayer/cplaylist.h"
#include "platform/cossotestdriver.h"
#include "tests/support/fakemediaplayer.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QWidget>

using namespace Orvik;

namespace {

using FakePlayer = Test::FakeMediaPlayer;

// Drives a fresh fake player through the public calls that lead to the wanted state: load alone
// for loaded, load and play for playing, and load, play and pause for paused. It then clears the
// recorded engine calls, so a test compares only the calls made by its own action.
void bringTo(FakePlayer& player, CMediaPlayer::State state)
{
    // A new player is expected to start stopped, so there is nothing to do; stateMachine checks
    // this with its first QCOMPARE.
    if (state == CMediaPlayer::STATE_STOPPED)
        return;
    player.load(QStringLiteral("file:///song.mp3"));
    if (state == CMediaPlayer::STATE_PLAYING || state == CMediaPlayer::STATE_PAUSED)
        player.play();
    if (state == CMediaPlayer::STATE_PAUSED)
        player.pause();
    // Without this, the table's engineCalls would also have to list the setup calls.
    player.calls.clear();
}

// Maps each action name in the table to one call on the player; a name that matches none does
// nothing. The load address differs from the one used in bringTo, and the seek target of 30000 is
// what the table expects as "seek 30000".
void act(FakePlayer& player, const QString& action)
{
    if (action == QLatin1String("load"))
        player.load(QStringLiteral("file:///other.mp3"));
    else if (action == QLatin1String("play"))
        player.play();
    else if (action == QLatin1String("pause"))
        player.pause();
    else if (action == QLatin1String("stop"))
        player.stop();
    else if (action == QLatin1String("seek"))
        player.seek(30000);
    else if (action == QLatin1String("reset"))
        player.reset();
    else if (action == QLatin1String("eof"))
        player.onEOF();
    else if (action == QLatin1String("error"))
        player.onError();
    else if (action == QLatin1String("buffering"))
        player.onBuffering(true);
}

} // namespace

class TestMediaPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a start state, one action, and whether the fake engine accepts it. It then
    // gives the engine calls expected, the state and flag afterwards, how many state-change
    // signals fire, and the warning that must be logged (empty for none).
    void stateMachine_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("engineCalls");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("signalCount");
        QTest::addColumn<QString>("warning");
        // Short names keep each row on one line; the values are stored as ints because QTest
        // columns here are int rather than the enum types.
        const int S = CMediaPlayer::STATE_STOPPED, L = CMediaPlayer::STATE_LOADED,
                  P = CMediaPlayer::STATE_PAUSED, G = CMediaPlayer::STATE_PLAYING;
        const int NONE = CMediaPlayer::FLAG_NONE, EOS = CMediaPlayer::FLAG_EOF,
                  ERR = CMediaPlayer::FLAG_ERROR, BUF = CMediaPlayer::FLAG_BUFFERING;
        // The engine call that a "load" action records, with the address act passes.
        const QString load2 = QStringLiteral("load file:///other.mp3");
        QTest::newRow("load while stopped") << S << "load" << true << QStringList{load2} << L << NONE << 1 << "";
        // Loading over a running player is expected to stop the engine before loading, and each of
        // the two steps emits its own state change.
        QTest::newRow("load while playing stops first") << G << "load" << true << QStringList{"stop", load2} << L << NONE << 2 << "";
        // A refused load still reaches the engine but leaves the state and flag untouched and
        // emits nothing; only the warning shows it.
        QTest::newRow("load refused") << S << "load" << false << QStringList{load2} << S << NONE << 0 << "CMediaPlayer::load: doLoad failed";
        QTest::newRow("play loaded") << L << "play" << true << QStringList{"play"} << G << NONE << 1 << "";
        QTest::newRow("play stopped") << S << "play" << true << QStringList{"play"} << G << NONE << 1 << "";
        // Repeated calls that would not change the state are expected to skip the engine entirely
        // and stay silent, as the pause-paused and stop-stopped rows also require.
        QTest::newRow("play while playing") << G << "play" << true << QStringList{} << G << NONE << 0 << "";
        QTest::newRow("play refused") << P << "play" << false << QStringList{"play"} << P << NONE << 0 << "CMediaPlayer::play: doPlay failed";
        QTest::newRow("pause playing") << G << "pause" << true << QStringList{"pause"} << P << NONE << 1 << "";
        QTest::newRow("pause paused") << P << "pause" << true << QStringList{} << P << NONE << 0 << "";
        // Pausing from loaded is rejected before any engine call is made, yet the call still
        // counts as a success at the engine level.
        QTest::newRow("pause loaded") << L << "pause" << true << QStringList{} << L << NONE << 0 << "CMediaPlayer::pause: invalid state: 1";
        QTest::newRow("pause refused") << G << "pause" << false << QStringList{"pause"} << G << NONE << 0 << "CMediaPlayer::pause: doPause failed";
        QTest::newRow("stop playing") << G << "stop" << true << QStringList{"stop"} << S << NONE << 1 << "";
        QTest::newRow("stop stopped") << S << "stop" << true << QStringList{} << S << NONE << 0 << "";
        QTest::newRow("stop refused") << L << "stop" << false << QStringList{"stop"} << L << NONE << 0 << "CMediaPlayer::stop: doStop failed";
        QTest::newRow("seek paused") << P << "seek" << true << QStringList{"seek 30000"} << P << NONE << 0 << "";
        QTest::newRow("seek stopped") << S << "seek" << true << QStringList{} << S << NONE << 0 << "CMediaPlayer::seek: invalid state: 0";
        QTest::newRow("seek refused") << G << "seek" << false << QStringList{"seek 30000"} << G << NONE << 0 << "CMediaPlayer::seek: doSeek failed";
        QTest::newRow("reset stopped") << S << "reset" << true << QStringList{"reset"} << S << NONE << 0 << "";
        QTest::newRow("reset playing") << G << "reset" << true << QStringList{"reset"} << S << NONE << 1 << "";
        QTest::newRow("reset refused") << G << "reset" << false << QStringList{"reset"} << G << NONE << 0 << "CMediaPlayer::reset: doReset failed";
        // End of stream stops the engine even when the player is already stopped, and it sets the
        // end-of-stream flag in the single signal.
        QTest::newRow("end of stream while stopped") << S << "eof" << true << QStringList{"stop"} << S << EOS << 1 << "";
        QTest::newRow("end of stream refused") << G << "eof" << false << QStringList{"stop"} << G << NONE << 0 << "CMediaPlayer::onEOF: doStop failed";
        QTest::newRow("error while playing") << G << "error" << true << QStringList{"stop"} << S << ERR << 1 << "";
        QTest::newRow("error refused") << L << "error" << false << QStringList{"stop"} << L << NONE << 0 << "CMediaPlayer::onError: doStop failed";
        // Buffering on a playing player sets the flag without calling the engine, while the next
        // row expects a paused player to ignore it completely.
        QTest::newRow("buffering while playing") << G << "buffering" << true << QStringList{} << G << BUF << 1 << "";
        QTest::newRow("buffering while paused") << P << "buffering" << true << QStringList{} << P << NONE << 0 << "";
    }

    // Runs one table row: setup, then the single action, then checks on engine calls, state, flag
    // and signals. When a signal fired, its last emission must carry the final state and flag.
    void stateMachine()
    {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(bool, succeeds);
        QFETCH(QStringList, engineCalls);
        QFETCH(int, state);
        QFETCH(int, flag);
        QFETCH(int, signalCount);
        QFETCH(QString, warning);
        FakePlayer player;
        // The int column is cast back to the player's State enum for the setup helper.
        bringTo(player, CMediaPlayer::State(start));
        QCOMPARE(int(player.state()), start);
        // Set only after bringTo, so the setup steps run with the fake's default answer and only
        // the action under test sees the row's verdict.
        player.succeeds = succeeds;
        // Created after setup so that state changes made while reaching the start state are not
        // counted.
        QSignalSpy changes(&player, &CMediaPlayer::onStateChanged);
        // QTest fails the test if an ignored message never arrives, so rows with a warning also
        // prove that it is logged; the call must come before act to catch it.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        act(player, action);
        QCOMPARE(player.calls, engineCalls);
        QCOMPARE(int(player.state()), state);
        QCOMPARE(int(player.stateFlag()), flag);
        QCOMPARE(changes.count(), signalCount);
        if (signalCount > 0) {
            QCOMPARE(changes.last().at(0).toInt(), state);
            QCOMPARE(changes.last().at(1).toInt(), flag);
        }
    }

    // The media-changed signal is expected even though doLoad fails, so a view learns of the
    // address whatever the engine does.
    void loadAnnouncesTheAddressEvenWhenRefused()
    {
        FakePlayer player;
        player.succeeds = false;
        QSignalSpy media(&player, &CMediaPlayer::onMediaChanged);
        QTest::ignoreMessage(QtWarningMsg, "CMediaPlayer::load: doLoad failed");
        player.load(QStringLiteral("file:///a.mp3"));
        QCOMPARE(media.count(), 1);
        QCOMPARE(media.first().first().toString(), QStringLiteral("file:///a.mp3"));
    }

    // While playing, the position is expected to follow the fake engine's value. QTRY_COMPARE
    // polls until it matches.
    void positionFollowsTheEngineWhilePlaying()
    {
        FakePlayer player;
        bringTo(player, CMediaPlayer::STATE_PLAYING);
        player.enginePosition = 1500;
        QTRY_COMPARE(player.position(), 1500);
        // A negative engine reading is expected to be ignored: after waiting 400 ms the last good
        // position, 1500, must still be shown.
        player.enginePosition = -1;
        QTest::qWait(400);
        QCOMPARE(player.position(), 1500);

        // Once paused, a seek sets the position directly without waiting for the engine, and stop
        // sets it back to 0.
        player.pause();
        player.seek(30000);
        QCOMPARE(player.position(), 30000);
        player.stop();
        QCOMPARE(player.position(), 0);
    }

    // Paused with no known duration, progress reports position 0, not valid and not seekable,
    // overwriting the starting values of -1 and true.
    void progressIsValidOnlyWithADuration()
    {
        FakePlayer player;
        bringTo(player, CMediaPlayer::STATE_PAUSED);
        int position = -1, duration = -1;
        bool valid = true, seekable = true;
        player.getProgress(&position, &duration, &valid, &seekable);
        QCOMPARE(position, 0);
        QVERIFY(!valid);
        QVERIFY(!seekable);

        // With a duration of 180000 and the seekable flag set, a seek to 1000 gives a valid,
        // seekable progress of 1000 out of 180000.
        player.mutableMetadata().setDuration(180000);
        player.mutableMetadata().setSeekable(CMediaMetadata::SEEKABLE_YES);
        player.seek(1000);
        player.getProgress(&position, &duration, &valid, &seekable);
        QCOMPARE(position, 1000);
        QCOMPARE(duration, 180000);
        QVERIFY(valid && seekable);
        // Every out parameter may be null; the call must simply return.
        player.getProgress(nullptr, nullptr, nullptr, nullptr);

        // Stopping is expected to clear the duration to 0, which makes progress invalid again.
        player.stop();
        player.getProgress(&position, &duration, &valid, &seekable);
        QCOMPARE(duration, 0);
        QVERIFY(!valid);
    }

    // Two players share one display-off event: only the paused one is expected to be reset, and
    // the playing one gets no engine call at all.
    void displayOffResetsAnIdlePlayerOnly()
    {
        FakePlayer playing;
        bringTo(playing, CMediaPlayer::STATE_PLAYING);
        FakePlayer paused;
        bringTo(paused, CMediaPlayer::STATE_PAUSED);
        COssoTestDriver::emitDisplayState(OSSO_DISPLAY_OFF);
        // The reset is expected to happen later, not inside the signal emission. The plain
        // QCOMPARE proves that, and QTRY_COMPARE then waits for it.
        QCOMPARE(paused.state(), CMediaPlayer::STATE_PAUSED);
        QTRY_COMPARE(paused.state(), CMediaPlayer::STATE_STOPPED);
        QCOMPARE(paused.calls, QStringList{QStringLiteral("reset")});
        QCOMPARE(playing.state(), CMediaPlayer::STATE_PLAYING);
        QVERIFY(playing.calls.isEmpty());
    }

    void videoWidgetIsFollowedUntilItGoes()
    {
        FakePlayer player;
        auto* widget = new QWidget;
        player.setVideoWidget(widget);
        widget->resize(100, 80);
        widget->show();
        // Resizing and showing the followed widget each produce at least one geometry update.
        QVERIFY(player.geometryUpdates >= 2);
        // Deleting the widget must clear the player's pointer and record a second change from the
        // old widget to none; the first entry is the change made by setVideoWidget.
        delete widget;
        QCOMPARE(player.videoWidget(), nullptr);
        QCOMPARE(player.widgetChanges.size(), 2);
        QCOMPARE(player.widgetChanges.at(1).first, widget);
        QCOMPARE(player.widgetChanges.at(1).second, nullptr);
    }

    // Metadata setters gather the changed fields, and notify emits them once. Setting a field to
    // the value it already holds adds nothing, so the second notify here emits no signal.
    void metadataNotifiesChangedFieldsOnce()
    {
        CMediaMetadata metadata;
        QSignalSpy notices(&metadata, &CMediaMetadata::onMetadata);
        metadata.setDuration(1000);
        metadata.notify();
        metadata.setDuration(1000);
        metadata.notify();
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).value<CMediaMetadata::MetadataFlags>(),
                 CMediaMetadata::MetadataFlags(CMediaMetadata::METADATA_DURATION));

        // Two title changes and one artist change are reported as a single notice with both flags,
        // and the title keeps the last value, "B".
        metadata.setTitle(QStringLiteral("A"));
        metadata.setTitle(QStringLiteral("B"));
        metadata.setArtist(QStringLiteral("C"));
        metadata.notify();
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(1).at(0).value<CMediaMetadata::MetadataFlags>(),
                 CMediaMetadata::METADATA_TITLE | CMediaMetadata::METADATA_ARTIST);
        QCOMPARE(metadata.title(), QStringLiteral("B"));

        // After clear, the test expects the duration to read 0. In the following notice only the
        // duration flag is set: setting the title to "B" again is not reported as a change.
        metadata.clear();
        QCOMPARE(metadata.duration(), 0);
        metadata.setTitle(QStringLiteral("B"));
        metadata.setDuration(1000);
        metadata.notify();
        QCOMPARE(notices.at(2).at(0).value<CMediaMetadata::MetadataFlags>(),
                 CMediaMetadata::MetadataFlags(CMediaMetadata::METADATA_DURATION));
    }

    // Changes made through mutableMetadata and announced with its notify are expected to reach the
    // player's own onMetadata signal once.
    void playerRelaysItsMetadata()
    {
        FakePlayer player;
        QSignalSpy notices(&player, &CMediaPlayer::onMetadata);
        player.mutableMetadata().setAlbum(QStringLiteral("X"));
        player.mutableMetadata().notify();
        QCOMPARE(notices.count(), 1);
    }

    // A default playlist has no current item (-1) and no items.
    void playListTravelsInAVariant()
    {
        QCOMPARE(CPlayList().current(), -1);
        QVERIFY(CPlayList().items().isEmpty());
        CMediaInfo song;
        song.setTitle(QStringLiteral("Title"));
        song.setUrl(QStringLiteral("file:///t.mp3"));
        song.setArtist(QStringLiteral("Artist"));
        song.setAlbum(QStringLiteral("Album"));
        song.setStationName(QStringLiteral("Station"));
        // The current index 7 is kept as given even though the list holds two items.
        const CPlayList list({song, CMediaInfo()}, 7);
        // Round-trips through QVariant, which needs CPlayList registered as a metatype; every
        // field of the first item must survive the copy.
        const CPlayList copy = QVariant::fromValue(list).value<CPlayList>();
        QCOMPARE(copy.current(), 7);
        QCOMPARE(copy.items().size(), 2);
        const CMediaInfo& first = copy.items().first();
        QCOMPARE(QStringList({first.title(), first.url(), first.artist(), first.album(), first.stationName()}),
                 QStringList({"Title", "file:///t.mp3", "Artist", "Album", "Station"}));
        // The type must also be found by its namespace-qualified name, which is how string-based
        // lookups refer to it.
        QCOMPARE(QMetaType::type("Orvik::CPlayList"), qMetaTypeId<CPlayList>());
    }
};

MELODARA_TEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
