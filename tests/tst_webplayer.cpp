// The web video player against a stand-in player page served by the fixture server: the page
// address, the script calls the page receives, the page's events, the watchdog, page loads that
// the player itself ends, the answers of the time queries, the sound profile and the window
// object that the page sees, and media that the page must not open or decode. Also the
// sound-profile stand-in's tracker.
#include "core/cpicturereader.h"
#include "mediaplayer/cflashmediaplayer.h"
#include "platform/cprofiletestdriver.h"
#include "platform/libprofile.h"
#include "protocol/cservicehosts.h"
#include "tests/support/fifotrap.h"
#include "tests/support/framewatch.h"
#include "tests/support/hlsfixture.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"
#include "tests/support/videoerrorpage.h"

#include <QScreen>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>

#include <memory>

using namespace Orvik;
using Orvik::Test::HttpAnswer;
using Orvik::Test::HttpFixtureServer;

namespace {

// Path that the fixture server answers with FAKE_PAGE; pageTarget builds the expected request
// target from it.
const QByteArray PAGE_PATH = "/mobile/maemo/mdytbplayer.html";
// Bound for every wait on a page load, a state change or a watchdog reload.
const int PAGE_TIMEOUT_MS = 20000;
// Watchdog period that the tests set, so a stuck clock gets noticed well within the test's time.
const int SHORT_WATCHDOG_MS = 100;
// Long enough for several watchdog periods of SHORT_WATCHDOG_MS.
const int WATCHDOG_SETTLE_MS = 1000;

// Stands in for the web player page: the same functions and events, a clock that a test sets,
// and a log of every call the player makes (time queries aside).
const char FAKE_PAGE[] = R"(<!DOCTYPE html>
<html><head><script>
var calls = [];
var loads = [];
var clock = 0;
var advancing = true;
var answerTime = null;
var answerDuration = function() { return 300; };
var injected = false;
function itemOf(name) {
  var match = new RegExp('[?&]' + name + '=([^&]*)').exec(location.search);
  return match ? decodeURIComponent(match[1]) : null;
}
var pageId = itemOf('id');
function send(host, query) {
  jsEventsListener.onJSEvent('mdytbplayer://' + host + (query ? '?' + query : ''));
}
function report(state) { send('onstatechanged', 'state=' + state); }
function record(name, args) {
  args = Array.prototype.slice.call(args);
  calls.push(name + '(' + args.map(function(a) { return JSON.stringify(a); }).join(',') + ')');
}
function loadVideo(id, start) {
  record('loadVideo', arguments);
  loads.push([id, start]);
  clock = Number(start);
  report(1);
}
function play() { record('play', arguments); report(1); }
function pause() { record('pause', arguments); report(2); }
function stop() { record('stop', arguments); }
function seekTo(seconds) { record('seekTo', arguments); clock = seconds; }
function setSize(width, height) { record('setSize', arguments); }
function mute() { record('mute', arguments); }
function unMute() { record('unMute', arguments); }
function getCurrentTime() {
  if (answerTime) return answerTime();
  if (advancing) clock += 1;
  return clock;
}
function getDuration() { return answerDuration(); }
window.onload = function() { send('onready'); report(5); };
</script></head><body></body></html>)";

// Reaches the player's time queries.
class TestablePlayer : public CFlashMediaPlayer
{
public:
    using CFlashMediaPlayer::queryDuration;
    using CFlashMediaPlayer::queryPosition;
};

// Percent-encodes the id so that characters such as '&', '#' or a space stay inside the single v
// item; for example "a&b" becomes v=a%26b.
QString watchUrl(const QString& videoId)
{
    return QStringLiteral("http://video.example/watch?v=")
        + QString::fromLatin1(QUrl::toPercentEncoding(videoId));
}

// The request target that the player is expected to send: the id as one percent-encoded item,
// play=false, and the primary screen's size. For a 800 x 480 screen and id "abc" this gives
// "...mdytbplayer.html?id=abc&play=false&width=800&height=480".
QByteArray pageTarget(const QString& videoId)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return PAGE_PATH + "?id=" + QUrl::toPercentEncoding(videoId) + "&play=false&width="
        + QByteArray::number(screen.width()) + "&height=" + QByteArray::number(screen.height());
}

// Runs the queued work that an event sets off, and the work that this sets off in turn.
void drainEvents()
{
    // Several passes, so that work posted while one pass runs still runs before the caller checks
    // anything.
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
}

// Takes the second argument of each recorded onStateChanged emission, so a test can ask whether a
// flag showed up at any point and not only at the end.
QList<int> flagsOf(const QSignalSpy& spy)
{
    QList<int> flags;
    for (const QList<QVariant>& arguments : spy)
        flags << arguments.at(1).toInt();
    return flags;
}

// Filled in by the tracker callbacks below through the data pointer given at registration.
struct ProfileCounter
{
    // Number of times countChange ran.
    int changes = 0;
    // Number of times the tracker released its user data through countFree.
    int frees = 0;
    // Profile name from the most recent change callback.
    QByteArray lastProfile;
};

// Change callback for profile_track_add_active_cb; data is the ProfileCounter given when it was
// added.
void countChange(const char* profile, void* data)
{
    // data must be the ProfileCounter address that was registered with this callback.
    auto* pCounter = static_cast<ProfileCounter*>(data);
    ++pCounter->changes;
    pCounter->lastProfile = profile;
}

// Free callback; counts how often the tracker releases the data it was given with countChange.
void countFree(gpointer data)
{
    ++static_cast<ProfileCounter*>(data)->frees;
}

} // namespace

// Each test gets a fresh server, view and player from init, and cleanup tears them down again, so
// no page, log or profile callback carries over from one test to the next.
class TestWebPlayer : public QObject
{
    Q_OBJECT

private:
    // Serves the player page; its port goes into the web player host, so the player's page loads
    // reach it.
    std::unique_ptr<HttpFixtureServer> m_pServer;
    // The player's video widget; its 640 x 360 size is why the page is expected to receive
    // setSize(640,360).
    std::unique_ptr<QWebView> m_pView;
    // TestablePlayer, so that the tests can call the protected time queries.
    std::unique_ptr<TestablePlayer> m_pPlayer;

    // The page that the player shows in its video widget.
    QVariant js(const QString& script) { return m_pView->page()->mainFrame()->evaluateJavaScript(script); }
    // The page's call log, converted from a script array to a string list.
    QStringList calls() { return js(QStringLiteral("calls")).toStringList(); }
    // Empties the log so that a later check sees only the calls caused by what follows.
    void clearCalls() { js(QStringLiteral("calls = [];")); }
    // The arguments of the last "loadVideo" call, as the page received them.
    QVariantList lastLoad() { return js(QStringLiteral("loads[loads.length - 1]")).toList(); }

    // Returns false if the player has not reached STATE_PLAYING within PAGE_TIMEOUT_MS. The drain
    // afterwards lets the calls that the player makes after that state change, such as setSize,
    // reach the log before the caller reads it.
    bool startPlaying(const QString& videoId = QStringLiteral("abc"))
    {
        m_pPlayer->load(watchUrl(videoId));
        const bool playing = QTest::qWaitFor(
            [this] { return m_pPlayer->state() == CMediaPlayer::STATE_PLAYING; }, PAGE_TIMEOUT_MS);
        drainEvents();
        return playing;
    }

    // Calls the listener just as the page does. The address goes between single quotes without
    // escaping, so it must not contain a quote.
    void sendEvent(const QString& url)
    {
        js(QStringLiteral("jsEventsListener.onJSEvent('%1')").arg(url));
    }

private slots:
    // Starts the frame watch once with the picture reader's side limit; pageMediaIsBounded resets
    // it and then asks whether any frame was longer than that limit.
    void initTestCase() { Test::FrameWatch::start(CPictureReader::MAX_SIDE); }

    // Order matters here: the server must exist before its port goes into the host, and the view
    // must exist before the player gets it as its widget.
    void init()
    {
        // After this reset and the construction of the player, the driver counts one registered
        // callback, as playerGoneBeforeProfileChange checks.
        CProfileTestDriver::reset();
        m_pServer = std::make_unique<HttpFixtureServer>();
        m_pServer->setAnswer(PAGE_PATH, HttpAnswer(200, FAKE_PAGE).withHeader("Content-Type", "text/html"));
        // The player then loads its page from the fixture server and not from the real service
        // host.
        CServiceHosts::setWebPlayerHost(QStringLiteral("127.0.0.1:%1").arg(m_pServer->port()));
        m_pView = std::make_unique<QWebView>();
        m_pView->resize(640, 360);
        m_pPlayer = std::make_unique<TestablePlayer>();
        // Gives the player the view, so its page and script calls go to the view's main frame.
        m_pPlayer->setVideoWidget(m_pView.get());
    }

    // The player is destroyed first because it uses the view and its page; the server goes last,
    // after nothing can ask it for anything.
    void cleanup()
    {
        m_pPlayer.reset();
        m_pView.reset();
        m_pServer.reset();
    }

    // One request for the page, then unMute, play and setSize in that order; the page's 300 second
    // duration becomes 300000 ms in the metadata.
    void typicalRun()
    {
        QVERIFY(startPlaying());
        QCOMPARE(m_pServer->requests().size(), 1);
        QCOMPARE(m_pServer->requests().first().target(), pageTarget(QStringLiteral("abc")));
        QCOMPARE(calls(), QStringList({"unMute()", "play()", "setSize(640,360)"}));
        QCOMPARE(m_pPlayer->stateFlag(), CMediaPlayer::FLAG_NONE);
        QCOMPARE(m_pPlayer->metadata().mediaType(), int(CMediaMetadata::MEDIATYPE_VIDEO));
        QCOMPARE(m_pPlayer->metadata().seekable(), int(CMediaMetadata::SEEKABLE_YES));
        QCOMPARE(m_pPlayer->metadata().duration(), 300000);
    }

    // Each row gives an action on a playing player and the exact calls that the page must receive.
    // A seek to 61500 ms arrives as seekTo(61) with the fraction dropped. Play after stop becomes
    // seekTo(0) with no play(). A second load on the ready page becomes stop() and then loadVideo
    // with a numeric start of 0.
    void scriptCalls_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("pause") << "pause" << QStringList{"pause()"};
        QTest::newRow("seek drops the fraction") << "seek" << QStringList{"seekTo(61)"};
        QTest::newRow("stop") << "stop" << QStringList{"stop()"};
        QTest::newRow("play after stop restarts")
            << "stop play" << QStringList{"stop()", "seekTo(0)"};
        QTest::newRow("play after pause resumes")
            << "pause play" << QStringList{"pause()", "play()", "setSize(640,360)"};
        QTest::newRow("next video on the ready page")
            << "next" << QStringList{"stop()", "loadVideo(\"xyz\",0)", "setSize(640,360)"};
    }

    void scriptCalls()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        QVERIFY(startPlaying());
        // Drops the calls that startPlaying caused, so only the action's own calls are compared.
        clearCalls();
        if (action == QLatin1String("pause"))
            m_pPlayer->pause();
        else if (action == QLatin1String("seek"))
            m_pPlayer->seek(61500);
        else if (action == QLatin1String("stop"))
            m_pPlayer->stop();
        else if (action == QLatin1String("stop play")) {
            m_pPlayer->stop();
            m_pPlayer->play();
        } else if (action == QLatin1String("pause play")) {
            m_pPlayer->pause();
            m_pPlayer->play();
        } else if (action == QLatin1String("next"))
            m_pPlayer->load(watchUrl(QStringLiteral("xyz")));
        drainEvents();
        QCOMPARE(calls(), expected);
    }

    // An id from the service's answer stays one string in every call and one query item in
    // the page address.
    void hostileVideoId()
    {
        // The id mixes quotes, a backslash, query separators, a space, Qt argument markers, line
        // breaks, the two script line separators, and a tail that would set injected if it ended a
        // script string.
        const QString id = QStringLiteral("a\"b\\c'&v=2#f %1%2\n\r") + QChar(0x2028)
            + QChar(0x2029) + QStringLiteral("\");injected=true;//");
        QVERIFY(startPlaying(id));
        // The server got the whole id as the single id item of the page address.
        QCOMPARE(m_pServer->requests().first().target(), pageTarget(id));
        // The page decoded its id item back to exactly the same string.
        QCOMPARE(js(QStringLiteral("pageId")).toString(), id);

        // On the ready page a new load goes through loadVideo, where the id must arrive as one
        // string argument.
        m_pPlayer->load(watchUrl(id));
        QTRY_VERIFY(calls().filter(QStringLiteral("loadVideo")).size() == 1);
        QCOMPARE(lastLoad(), QVariantList({id, 0}));

        // A frozen clock under a short watchdog makes the player reload the video, which is a
        // second loadVideo, this time with the start as the string "0".
        m_pPlayer->setWatchDogInterval(SHORT_WATCHDOG_MS);
        js(QStringLiteral("advancing = false;"));
        QTRY_VERIFY_WITH_TIMEOUT(calls().filter(QStringLiteral("loadVideo")).size() >= 2, PAGE_TIMEOUT_MS);
        QCOMPARE(lastLoad(), QVariantList({id, QStringLiteral("0")}));
        // No part of the id ran as script in any of the calls.
        QCOMPARE(js(QStringLiteral("injected")).toBool(), false);
    }

    // Page state codes and how the player maps them. 0 stops the player with FLAG_EOF. -1 and the
    // unlisted 4 stop it with no flag. 3 sets FLAG_BUFFERING, and a following 2 clears it while
    // the state stays PLAYING. 2 and 5 leave it PLAYING. An onerror event stops it with
    // FLAG_ERROR. Another scheme or an unknown event host changes nothing.
    void pageEvents_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("message");
        const int STOPPED = CMediaPlayer::STATE_STOPPED, PLAYING = CMediaPlayer::STATE_PLAYING;
        const int NONE = CMediaPlayer::FLAG_NONE, EOS = CMediaPlayer::FLAG_EOF,
                  ERR = CMediaPlayer::FLAG_ERROR, BUF = CMediaPlayer::FLAG_BUFFERING;
        // The same address form that the page's report function sends.
        const QString state = QStringLiteral("mdytbplayer://onstatechanged?state=");
        QTest::newRow("ended") << QStringList{state + "0"} << STOPPED << EOS << "";
        QTest::newRow("unstarted") << QStringList{state + "-1"} << STOPPED << NONE << "";
        QTest::newRow("unlisted state") << QStringList{state + "4"} << STOPPED << NONE << "";
        QTest::newRow("buffering") << QStringList{state + "3"} << PLAYING << BUF << "";
        QTest::newRow("buffering, then paused")
            << QStringList{state + "3", state + "2"} << PLAYING << NONE << "";
        QTest::newRow("paused by the page") << QStringList{state + "2"} << PLAYING << NONE << "";
        QTest::newRow("cued while playing") << QStringList{state + "5"} << PLAYING << NONE << "";
        QTest::newRow("error") << QStringList{"mdytbplayer://onerror?code=150"} << STOPPED << ERR
                               << "CFlashMediaPlayer::handleJSEvent: onError: 150";
        QTest::newRow("other scheme")
            << QStringList{"other://onstatechanged?state=0"} << PLAYING << NONE << "";
        QTest::newRow("unknown event")
            << QStringList{"mdytbplayer://onsomething?state=0"} << PLAYING << NONE << "";
    }

    void pageEvents()
    {
        QFETCH(QStringList, events);
        QFETCH(int, state);
        QFETCH(int, flag);
        QFETCH(QString, message);
        QVERIFY(startPlaying());
        // The expected debug line must be printed, otherwise the test fails, and it is kept out of
        // the test log.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
        // Events go in order, so "buffering, then paused" checks that the paused state clears the
        // buffering flag.
        for (const QString& event : qAsConst(events))
            sendEvent(event);
        drainEvents();
        QCOMPARE(int(m_pPlayer->state()), state);
        QCOMPARE(int(m_pPlayer->stateFlag()), flag);
    }

    // Only a clock that has stopped while the page plays should lead to a reload. It resumes from
    // the frozen position, here the string "30" for a clock held at 30 seconds. A page that
    // reports paused or buffering, or one whose time is NaN, gets no reload.
    void watchDog_data()
    {
        QTest::addColumn<QString>("pageScript");
        QTest::addColumn<QString>("reload");
        QTest::newRow("stuck") << "clock = 30; advancing = false;" << "loadVideo(\"abc\",\"30\")";
        QTest::newRow("paused by the page") << "report(2);" << "";
        QTest::newRow("buffering") << "report(3);" << "";
        QTest::newRow("no usable time") << "answerTime = function() { return NaN; };" << "";
    }

    void watchDog()
    {
        QFETCH(QString, pageScript);
        QFETCH(QString, reload);
        // Set before playing begins, so the short period applies from the first watchdog check
        // onward.
        m_pPlayer->setWatchDogInterval(SHORT_WATCHDOG_MS);
        QVERIFY(startPlaying());
        if (!reload.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, "CFlashMediaPlayer::onWatchDogTimer: player got stuck");
        js(pageScript);
        if (reload.isEmpty()) {
            // Waits through several watchdog periods; not a single loadVideo may appear in that
            // time.
            QTest::qWait(WATCHDOG_SETTLE_MS);
            QCOMPARE(calls().filter(QStringLiteral("loadVideo")), QStringList());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!calls().filter(QStringLiteral("loadVideo")).isEmpty(),
                                     PAGE_TIMEOUT_MS);
            QCOMPARE(calls().filter(QStringLiteral("loadVideo")).first(), reload);
        }
        // A reload or a watchdog that stays quiet leaves the player in STATE_PLAYING either way.
        QCOMPARE(m_pPlayer->state(), CMediaPlayer::STATE_PLAYING);
    }

    // Stopping the page's load, or leaving it for the next video, is no failure of the page.
    void endingPageLoad_data()
    {
        // Empty: stop the unfinished load. Otherwise: load this video while the first page is
        // still loading.
        QTest::addColumn<QString>("nextId");
        QTest::addColumn<int>("state");
        QTest::newRow("stop") << "" << int(CMediaPlayer::STATE_STOPPED);
        QTest::newRow("next video") << "second" << int(CMediaPlayer::STATE_PLAYING);
    }

    void endingPageLoad()
    {
        QFETCH(QString, nextId);
        QFETCH(int, state);
        // The held answer keeps the first page load from finishing while the test stops it or
        // moves on to the next video.
        m_pServer->enqueue(HttpAnswer(200, FAKE_PAGE).held());
        m_pPlayer->load(watchUrl(QStringLiteral("first")));
        QVERIFY(m_pServer->waitForRequests(1, PAGE_TIMEOUT_MS));
        // Created after the first request, so it records only the state changes caused by the stop
        // or by the next load.
        QSignalSpy stateSpy(m_pPlayer.get(), &CMediaPlayer::onStateChanged);
        if (nextId.isEmpty()) {
            m_pPlayer->stop();
            drainEvents();
        } else {
            QVERIFY(startPlaying(nextId));
            // The page shown is the one for the second video, not a late arrival of the first.
            QCOMPARE(js(QStringLiteral("pageId")).toString(), nextId);
        }
        QCOMPARE(int(m_pPlayer->state()), state);
        // Ending the first load must never have raised FLAG_ERROR, not even for a moment.
        QVERIFY(!flagsOf(stateSpy).contains(CMediaPlayer::FLAG_ERROR));
    }

    // A page that does not load is an error, and so is one redirected off the web: the engine
    // would follow a redirection to a page written into its address.
    void pageLoadFailure_data()
    {
        // Each row either points the host at a closed port or answers the page request with a
        // redirection.
        QTest::addColumn<QByteArray>("redirection");  // empty: no server
        QTest::newRow("no server") << QByteArray();
        // Once loaded, this page would send onready just as the real page does, so only the load's
        // failure can stop the player.
        QTest::newRow("redirected to a data: page")
            << QByteArray("data:text/html,<script>window.onload = function() {"
                          " jsEventsListener.onJSEvent('mdytbplayer://onready'); };</script>");
    }

    void pageLoadFailure()
    {
        QFETCH(QByteArray, redirection);
        if (redirection.isEmpty())
            CServiceHosts::setWebPlayerHost(HttpFixtureServer::closedPortUrl().authority());
        else
            m_pServer->setAnswer(PAGE_PATH, HttpAnswer(302).withHeader("Location", redirection));
        // The failed load must print this line; the test also requires it.
        QTest::ignoreMessage(QtDebugMsg, "CFlashMediaPlayer::loadFinished: failed");
        m_pPlayer->load(watchUrl(QStringLiteral("abc")));
        // The error flag is set once the engine gives up, which can take a while.
        QTRY_COMPARE_WITH_TIMEOUT(m_pPlayer->stateFlag(), CMediaPlayer::FLAG_ERROR, PAGE_TIMEOUT_MS);
        QCOMPARE(m_pPlayer->state(), CMediaPlayer::STATE_STOPPED);
    }

    // The page's video plays through GStreamer, which opens what an adaptive stream's playlist
    // names itself and decodes whatever the answer holds: neither a local file nor a picture
    // beyond the bound gets through, and the page reports the failure.
    void pageMediaIsBounded_data()
    {
        // True: /media answers with a playlist whose fragment is the pipe. False: it answers with
        // an oversized PNG labelled as video.
        QTest::addColumn<bool>("playlist");  // else a 20000 x 20000 picture labelled a video
        QTest::newRow("playlist naming a local fragment") << true;
        QTest::newRow("20000 x 20000 picture labelled a video") << false;
    }

    void pageMediaIsBounded()
    {
        QFETCH(bool, playlist);
        // Records whether anything opened its address; a playlist fragment that gets opened would
        // show up here.
        Test::FifoTrap pipe;
        QVERIFY(pipe.isValid());
        // Uses the test page that plays /media and reports playback failure as an error, in place
        // of the usual fake page.
        m_pServer->setAnswer(PAGE_PATH, HttpAnswer(200, Test::VIDEO_ERROR_PAGE)
                                            .withHeader("Content-Type", "text/html"));
        // A 20000 x 20000 picture, with each side longer than the reader's bound, served as
        // video/ogg.
        const HttpAnswer picture = HttpAnswer(200, Test::blackPngOf(QSize(20000, 20000)))
                                       .withHeader("Content-Type", "video/ogg");
        m_pServer->setAnswer("/media",
                             playlist ? Test::HlsFixture::answerWithFragment(pipe.url()) : picture);
        // Clears what the frame watch saw in earlier tests.
        Test::FrameWatch::reset();

        m_pPlayer->load(watchUrl(QStringLiteral("abc")));

        // Stops waiting at the first of three outcomes: the error flag, the pipe being opened, or
        // a frame longer than the bound. The checks that follow then require that the error came
        // first and that neither of the other two happened.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return m_pPlayer->stateFlag() == CMediaPlayer::FLAG_ERROR || pipe.wasOpened()
                       || Test::FrameWatch::sawLongerSide();
            },
            PAGE_TIMEOUT_MS));
        QVERIFY(!pipe.wasOpened());
        QVERIFY(!Test::FrameWatch::sawLongerSide());
        QCOMPARE(m_pPlayer->state(), CMediaPlayer::STATE_STOPPED);
    }

    // Seconds answered by the page and the milliseconds expected back. The fraction is dropped:
    // 12.8 gives 12000. 2147483.9 gives 2147483000, which still fits under the int limit of
    // 2147483647, while 2147484 would give 2147484000 and so yields -1. NaN, the infinities,
    // negative numbers, undefined and text also yield -1.
    void timeAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("position");
        QTest::newRow("fraction dropped") << "12.8" << 12000;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("largest that fits") << "2147483.9" << 2147483000;
        QTest::newRow("one second more") << "2147484" << -1;
        QTest::newRow("huge") << "1e300" << -1;
        QTest::newRow("NaN") << "NaN" << -1;
        QTest::newRow("Infinity") << "Infinity" << -1;
        QTest::newRow("-Infinity") << "-Infinity" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("undefined") << "undefined" << -1;
        QTest::newRow("text") << "'abc'" << -1;
    }

    void timeAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, position);
        QVERIFY(startPlaying());
        // Gives both queries the same answer; the duration is expected to be 0 wherever the
        // position query returns -1.
        js(QStringLiteral("answerTime = answerDuration = function() { return %1; };").arg(answer));
        QCOMPARE(m_pPlayer->queryPosition(), position);
        QCOMPARE(m_pPlayer->queryDuration(), qMax(position, 0));
    }

    // The next video's duration is 0 at first; the metadata must still pick up 200 seconds (200000
    // ms) once the page knows it, so the player has to ask again.
    void durationAskedAgainUntilKnown()
    {
        QVERIFY(startPlaying());
        js(QStringLiteral("answerDuration = function() { return 0; };"));
        m_pPlayer->load(watchUrl(QStringLiteral("xyz")));
        QTRY_VERIFY(calls().contains(QStringLiteral("loadVideo(\"xyz\",0)")));
        drainEvents();
        QCOMPARE(m_pPlayer->metadata().duration(), 0);
        js(QStringLiteral("answerDuration = function() { return 200; };"));
        QTRY_COMPARE(m_pPlayer->metadata().duration(), 200000);
    }

    // Starting in the silent profile makes mute() the first call. Leaving it unmutes. Going back
    // to silent mutes again and prints the profile name.
    void soundProfile()
    {
        CProfileTestDriver::switchProfile("silent");
        QVERIFY(startPlaying());
        QCOMPARE(calls().first(), QStringLiteral("mute()"));
        clearCalls();
        CProfileTestDriver::switchProfile("general");
        QTRY_COMPARE(calls(), QStringList{"unMute()"});
        QTest::ignoreMessage(QtDebugMsg, "CFlashMediaPlayer::onActiveProfileChanged: silent");
        CProfileTestDriver::switchProfile("silent");
        // The log was cleared only once, so both calls after the start appear in order.
        QTRY_COMPARE(calls(), QStringList({"unMute()", "mute()"}));
    }

    // The tracker is used directly here, without a player, to check its callback delivery and its
    // release of user data.
    void profileTrackerQuit()
    {
        ProfileCounter counter;
        QCOMPARE(profile_tracker_init(), 0);
        profile_track_add_active_cb(countChange, &counter, countFree);
        CProfileTestDriver::switchProfile("silent");
        // A profile change is never delivered during the switch itself, only later from the event
        // loop.
        QCOMPARE(counter.changes, 0);
        QTRY_COMPARE(counter.changes, 1);
        QCOMPARE(counter.lastProfile, QByteArray("silent"));

        // A change still on its way reaches no one, not even a tracker started again at once;
        // nor does a change while no tracker runs.
        CProfileTestDriver::switchProfile("general");
        // Quitting with the "general" change still pending releases the data once and leaves no
        // callbacks registered.
        profile_tracker_quit();
        QCOMPARE(counter.frees, 1);
        QCOMPARE(CProfileTestDriver::callbackCount(), 0);
        QCOMPARE(profile_tracker_init(), 0);
        // No free function this time, so the later quit changes nothing in frees.
        profile_track_add_active_cb(countChange, &counter, nullptr);
        drainEvents();
        // The pending "general" change from before the quit is dropped and never reaches the new
        // tracker.
        QCOMPARE(counter.changes, 1);
        profile_tracker_quit();
        CProfileTestDriver::switchProfile("silent");
        drainEvents();
        // A change made while no tracker runs is delivered to no one.
        QCOMPARE(counter.changes, 1);
        // The stored profile still follows the switch; the returned string belongs to the caller,
        // who frees it with g_free.
        char* pProfile = profile_get_profile();
        QCOMPARE(QByteArray(pProfile), QByteArray("silent"));
        g_free(pProfile);
    }

    // The player from init registered one callback. Destroying it while a change is pending
    // removes that callback, and draining afterwards lets the queued change run with no player to
    // reach.
    void playerGoneBeforeProfileChange()
    {
        QCOMPARE(CProfileTestDriver::callbackCount(), 1);
        CProfileTestDriver::switchProfile("silent");
        m_pPlayer.reset();
        QCOMPARE(CProfileTestDriver::callbackCount(), 0);
        drainEvents();
    }

    void profileTrackerStartFailure()
    {
        // Removes the player from init so that its callback does not count here.
        m_pPlayer.reset();
        CProfileTestDriver::setTrackerStartFails(true);
        // The constructor must print this critical line when the tracker cannot start, and the
        // player must still be built, with no callback registered.
        QTest::ignoreMessage(QtCriticalMsg,
                             "CFlashMediaPlayer::CFlashMediaPlayer() Failed to init profile tracker");
        CFlashMediaPlayer player;
        QCOMPARE(CProfileTestDriver::callbackCount(), 0);
    }

    // The page's window object exposes onJSEvent and nothing else: no other own or enumerable
    // property, and no QObject slots such as deleteLater, or reset.
    void windowObjectOffersOnlyOnJSEvent()
    {
        QVERIFY(startPlaying());
        QCOMPARE(js(QStringLiteral("Object.getOwnPropertyNames(jsEventsListener).join()")).toString(),
                 QStringLiteral("onJSEvent"));
        QCOMPARE(js(QStringLiteral("var names = []; for (var n in jsEventsListener) names.push(n);"
                                   " names.join()")).toString(),
                 QStringLiteral("onJSEvent"));
        QCOMPARE(js(QStringLiteral("typeof jsEventsListener.deleteLater")).toString(),
                 QStringLiteral("undefined"));
        QCOMPARE(js(QStringLiteral("typeof jsEventsListener.reset")).toString(),
                 QStringLiteral("undefined"));
    }
};

MELODARA_TEST_MAIN(TestWebPlayer)
#include "tst_webplayer.moc"
