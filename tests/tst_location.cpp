// The device position: the network-address lookup and its GPS fallback, the fix window and the
// stale fixes, the request time-out, the 1800 s cache, the providers sharing one lookup and
// withdrawing it, results that come only from the event loop, and the release at quit.
#include "location/clocationengine.h"
#include "location/clocationprovider.h"
#include "platform/cgpstestdriver.h"
#include "protocol/cservicehosts.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QTimer>

#include <memory>

using namespace Orvik;
using Test::HttpAnswer;
using Test::HttpFixtureServer;

namespace {

// The request time-out shortened for the tests that reach it, and long enough for the others.
const int LONG_REQUEST_MS = 60000;
// The shortened time-out lets the tests that reach it end inside the default five-second wait of
// QTest::qWaitFor, which the sixty-second one would outlast.
const int SHORT_REQUEST_MS = 1000;
// The fix window: after the first usable GPS fix the engine waits this long, then hands on the
// latest fix of the window (see lastFixOfTheWindowAfterTheFirstIsDelivered).
const int FIX_WINDOW_MS = 200;
// One limit serves two checks, and both include it: a fix 1800 s old is still fresh and 1801 s is
// stale, and a position 1800 s old is still given from the cache while one 1801 s old is looked up
// again.
const qint64 MAX_AGE = 1800;

// The answer the tests expect to see used: its latitude 25.09 is what they compare against.
const QByteArray HERE = "<location><latitude>25.09</latitude><longitude>-0.125</longitude></location>";
// A second, different answer, so that a new lookup can be told apart from a cached HERE.
const QByteArray THERE = "<location><latitude>-33.5</latitude><longitude>151.25</longitude></location>";
// QTest::ignoreMessage needs the exact text, and a message it expects that never comes fails the
// test, so these strings also assert that the failure was logged.
const char SERVER_ERROR[] = "CHttpTransaction::onHeaderReceived code: 500";
const char INVALID_RESPONSE[] = "CLocationEngine::onRequestStateChanged: invalid response";

using Test::say;

// The scenarios print bools and counts through this helper, so true and false come out as 1 and 0
// in the output that freshProcessScenarios compares.
QByteArray number(int value)
{
    return QByteArray::number(value);
}

// The position travels under the name of the signals' parameter, as its users register it.
void registerLocationType()
{
    // Registered before any spy is made, so that the spies can record the CLocation argument and
    // value<CLocation>() can read it back.
    qRegisterMetaType<CLocation>("CLocation");
}

// Points the service host at the local fixture server, so that every lookup the engine makes lands
// in server.requests().
void useServer(const HttpFixtureServer& server)
{
    CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
}

// A provider with a record of what it handed on.
struct Listener
{
    CLocationProvider provider;
    // Declared after the provider, so it is built after the provider and destroyed before it.
    QSignalSpy spy{&provider, &CLocationProvider::onLocation};

    // Pass false to start the provider later, as the tests that wire one provider's start to
    // another's delivery do.
    explicit Listener(bool started = true)
    {
        if (started)
            provider.start();
    }

    // Runs the event loop until the first emission, and returns false if none comes within
    // qWaitFor's default time-out.
    bool waitForLocation() { return QTest::qWaitFor([this] { return !spy.isEmpty(); }); }
    // The argument of the first recorded emission; the spy must not be empty.
    CLocation location() const { return spy.first().first().value<CLocation>(); }
};

// The status, mode and fields keep DeviceState's defaults, which these tests treat as a usable
// fix; a time of 0 stands for an unknown fix time, and fixFreshness counts that as fresh.
CGpsTestDriver::DeviceState fixAt(double latitude, double longitude, double time = 0)
{
    CGpsTestDriver::DeviceState state;
    state.latitude = latitude;
    state.longitude = longitude;
    state.time = time;
    return state;
}

} // namespace

// Runs in a process of its own through freshProcessScenarios. With GPS initialisation failing,
// nothing arrives synchronously, then an invalid position comes from the event loop with no lookup
// made ("valid 0 lookups 0"). Once initialisation works again, a new provider makes a lookup and
// live control exists ("lookup 1 control 1").
MELODARA_SCENARIO(unavailableLocationService)
{
    QApplication app(argc, argv);
    registerLocationType();
    HttpFixtureServer server;
    useServer(server);
    CGpsTestDriver::setInitialisationFails(true);
    Listener first;
    say("delivered at once " + number(first.spy.count()));
    // A non-zero exit code fails the exitCode check in freshProcessScenarios.
    if (!first.waitForLocation())
        return 1;
    say("valid " + number(first.location().isValid()) + " lookups "
        + number(server.requests().size()));

    CGpsTestDriver::setInitialisationFails(false);
    Listener second;
    say("lookup " + number(server.waitForRequests(1)) + " control "
        + number(CGpsTestDriver::hasLiveControl()));
    return 0;
}

// The 500 answer sends the engine to GPS, which is left running with no fix. Quitting must stop it
// and release control and the device, and it must deliver nothing to the waiting provider: the
// second line reads all zeros.
MELODARA_SCENARIO(releaseAtQuit)
{
    QApplication app(argc, argv);
    registerLocationType();
    HttpFixtureServer server;
    useServer(server);
    server.enqueue(HttpAnswer(500));
    Listener listener;
    if (!QTest::qWaitFor(CGpsTestDriver::isRunning))
        return 1;
    say("running " + number(CGpsTestDriver::isRunning()) + " devices "
        + number(CGpsTestDriver::liveDeviceCount()));
    // Queued with a zero delay so that quit runs inside exec(); a quit called before exec() would
    // not end the loop.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    say("running " + number(CGpsTestDriver::isRunning()) + " control "
        + number(CGpsTestDriver::hasLiveControl()) + " devices "
        + number(CGpsTestDriver::liveDeviceCount()) + " delivered " + number(listener.spy.count()));
    return 0;
}

// Every test shares the one engine singleton, the fixture server and the fake clock, so init()
// resets the driver, the time-outs and the request baseline, and it moves the clock on.
class TestLocation : public QObject
{
    Q_OBJECT

private:
    // One server for the whole case: the engine takes the service host when it is first made, so
    // later tests cannot point it at a new server.
    std::unique_ptr<HttpFixtureServer> m_server;
    // The engine reads the time from here through setClock; only advanceClock moves it.
    QDateTime m_now;
    // The server's request count at init(), so that lookups() counts only the current test's
    // requests.
    int m_lookupsBefore = 0;

    static CLocationEngine* engine() { return CLocationEngine::getInstance(); }

    int lookups() const { return m_server->requests().size() - m_lookupsBefore; }

    // The lookup fails, so that the engine turns to GPS.
    void failLookup()
    {
        // Each failed lookup consumes one queued 500 answer; both messages must then appear or the
        // test fails.
        m_server->enqueue(HttpAnswer(500));
        QTest::ignoreMessage(QtCriticalMsg, SERVER_ERROR);
        QTest::ignoreMessage(QtDebugMsg, INVALID_RESPONSE);
    }

    // The cancelled lookup left no position behind: the next request asks the service again.
    void verifyNextRequestLooksUpAgain()
    {
        // Two lookups in all, the cancelled one and this one, and THERE's latitude shows that the
        // released HERE answer was never stored.
        m_server->enqueue(HttpAnswer(200, THERE));
        Listener next;
        QVERIFY(next.waitForLocation());
        QCOMPARE(next.location().latitude(), -33.5);
        QCOMPARE(lookups(), 2);
    }

    // Device states that carry no usable position.
    static void emitUnusableStates()
    {
        // Each state changes one thing from the usable default: the status, the mode (not seen, or
        // no fix) or the fields, which carry the time but no position.
        CGpsTestDriver::DeviceState noFix = fixAt(1, 2);
        noFix.status = LOCATION_GPS_DEVICE_STATUS_NO_FIX;
        CGpsTestDriver::DeviceState notSeen = fixAt(1, 2);
        notSeen.mode = LOCATION_GPS_DEVICE_MODE_NOT_SEEN;
        CGpsTestDriver::DeviceState modeNoFix = fixAt(1, 2);
        modeNoFix.mode = LOCATION_GPS_DEVICE_MODE_NO_FIX;
        CGpsTestDriver::DeviceState withoutPosition = fixAt(1, 2);
        withoutPosition.fields = LOCATION_GPS_DEVICE_TIME_SET;
        for (const auto& state : {noFix, notSeen, modeNoFix, withoutPosition})
            CGpsTestDriver::emitState(state);
    }

    void advanceClock(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    qint64 nowSeconds() const { return m_now.toSecsSinceEpoch(); }

private slots:
    void initTestCase()
    {
        registerLocationType();
        // The engine prepares its lookup for the service host when it is made.
        m_server = std::make_unique<HttpFixtureServer>();
        // The order matters: the server must be set as the host before engine() first makes the
        // engine.
        useServer(*m_server);
        // A fixed starting time makes nowSeconds() the same on every run.
        m_now = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
        // The lambda captures this, so cleanupTestCase must hand the singleton the real clock back
        // before the test object is gone.
        engine()->setClock([this] { return m_now; });
    }

    void cleanupTestCase() { engine()->setClock(&QDateTime::currentDateTimeUtc); }

    void init()
    {
        // Whatever an earlier test found is old by now.
        advanceClock(24 * 3600);
        // Clears the driver's counters (starts, last-known resets) and its running state.
        CGpsTestDriver::reset();
        // Undoes the short request time-out that some tests set.
        engine()->setTimeouts(LONG_REQUEST_MS, FIX_WINDOW_MS);
        m_lookupsBefore = m_server->requests().size();
    }

    // Each test must leave GPS stopped, whichever way its request ended.
    void cleanup() { QVERIFY(!CGpsTestDriver::isRunning()); }

    void networkAnswerGivesThePositionOrTurnsToGps_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The critical message the engine logs when it refuses the answer; an empty refusal means
        // the answer's position is used.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("position") << 200 << HERE << QString();
        // An answer without coordinates is no position at 0, 0.
        QTest::newRow("no coordinates")
            << 200 << QByteArray("<location></location>")
            << "CSearchLocationByIpHttpResponse::endDocument no position in the answer";
        QTest::newRow("coordinate that does not convert")
            << 200 << QByteArray("<location><latitude>1</latitude><longitude>x</longitude></location>")
            << "CSearchLocationByIpHttpResponse::endElement invalid longitude value: x";
        // Numbers that are no place on the earth are no position either.
        QTest::newRow("latitude not a number")
            << 200 << QByteArray("<location><latitude>nan</latitude><longitude>inf</longitude></location>")
            << "CSearchLocationByIpHttpResponse::endDocument unusable position in the answer: nan, inf";
        QTest::newRow("latitude past the pole")
            << 200 << QByteArray("<location><latitude>-90.5</latitude><longitude>2</longitude></location>")
            << "CSearchLocationByIpHttpResponse::endDocument unusable position in the answer: -90.5, 2";
        // The body is ignored here: the 500 status alone makes the lookup fail.
        QTest::newRow("server error") << 500 << HERE << SERVER_ERROR;
    }

    void networkAnswerGivesThePositionOrTurnsToGps()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, refusal);
        m_server->enqueue(HttpAnswer(status, body));
        const bool usesGps = !refusal.isEmpty();
        if (usesGps) {
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(refusal));
            QTest::ignoreMessage(QtDebugMsg, INVALID_RESPONSE);
        }
        Listener listener;
        if (usesGps) {
            // GPS starts only after the answer has been read on the event loop, so this waits for
            // it.
            QTRY_COMPARE(CGpsTestDriver::startCount(), 1);
            QVERIFY(CGpsTestDriver::isRunning());
            // No fix has come yet, so the provider must still be waiting rather than being handed
            // a failure.
            QVERIFY(listener.spy.isEmpty());
            CGpsTestDriver::emitState(fixAt(48.85, 2.35));
        }
        QVERIFY(listener.waitForLocation());
        const CLocation expected = usesGps ? CLocation(48.85, 2.35) : CLocation(25.09, -0.125);
        QVERIFY(listener.location().isValid());
        QCOMPARE(listener.location().latitude(), expected.latitude());
        QCOMPARE(listener.location().longitude(), expected.longitude());
        QCOMPARE(CGpsTestDriver::startCount(), usesGps ? 1 : 0);
        // Falling back to GPS does not retry the service: one lookup in every row.
        QCOMPARE(lookups(), 1);
    }

    void requestEndsWithoutPosition_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("message");
        QTest::newRow("GPS error") << "error" << "CLocationEngine::onError: 4";
        QTest::newRow("GPS daemon stopped") << "stopped" << "CLocationEngine::onStop";
        QTest::newRow("no fix in time") << "time-out" << "CLocationEngine::onTimeout";
        QTest::newRow("only unusable fixes in time") << "unusable" << "CLocationEngine::onTimeout";
    }

    void requestEndsWithoutPosition()
    {
        QFETCH(QString, ending);
        QFETCH(QString, message);
        // Both of these rows end by the request time-out, so they need the short time-out to
        // finish within waitForLocation's wait.
        const bool timesOut = ending == QLatin1String("time-out") || ending == QLatin1String("unusable");
        if (timesOut)
            engine()->setTimeouts(SHORT_REQUEST_MS, FIX_WINDOW_MS);
        failLookup();
        // Each ending must log its own debug message, such as the error code 4 for
        // LOCATION_ERROR_SYSTEM.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        Listener listener;
        QTRY_VERIFY(CGpsTestDriver::isRunning());
        if (ending == QLatin1String("error"))
            CGpsTestDriver::emitError(LOCATION_ERROR_SYSTEM);
        else if (ending == QLatin1String("stopped"))
            CGpsTestDriver::emitStopped();
        else if (ending == QLatin1String("unusable"))
            emitUnusableStates();
        // Never from inside the platform's callback.
        QVERIFY(listener.spy.isEmpty());
        QVERIFY(listener.waitForLocation());
        // Exactly one emission, carrying an invalid position.
        QCOMPARE(listener.spy.count(), 1);
        QVERIFY(!listener.location().isValid());
    }

    void silentServiceTimesOutAndIsCancelled()
    {
        engine()->setTimeouts(SHORT_REQUEST_MS, FIX_WINDOW_MS);
        // A held answer is not sent until release(), so the lookup stays open past the one-second
        // time-out.
        m_server->enqueue(HttpAnswer(200, HERE).held());
        QTest::ignoreMessage(QtDebugMsg, "CLocationEngine::onTimeout");
        Listener listener;
        QVERIFY(listener.waitForLocation());
        QVERIFY(!listener.location().isValid());
        m_server->release();
        // Gives the released answer time to arrive; it must neither start GPS nor leave a position
        // behind.
        QTest::qWait(FIX_WINDOW_MS);
        QCOMPARE(CGpsTestDriver::startCount(), 0);
        verifyNextRequestLooksUpAgain();
    }

    void fixFreshness_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("stale");
        QTest::newRow("time unknown") << qint64(-1) << false;
        QTest::newRow("1800 s old") << MAX_AGE << false;
        QTest::newRow("1801 s old") << MAX_AGE + 1 << true;
    }

    // The fix time is derived from the fake clock: for the "1801 s old" row it is nowSeconds() -
    // 1801, while the "time unknown" row sends 0.
    void fixFreshness()
    {
        QFETCH(qint64, age);
        QFETCH(bool, stale);
        failLookup();
        Listener listener;
        QTRY_VERIFY(CGpsTestDriver::isRunning());
        const double time = age < 0 ? 0.0 : double(nowSeconds() - age);
        CGpsTestDriver::emitState(fixAt(10.5, 20.5, time));
        if (stale) {
            // These are compared straight after emitState without waiting, so the engine resets
            // the last known fix and starts GPS a second time inside the driver's call.
            QCOMPARE(CGpsTestDriver::resetLastKnownCount(), 1);
            QCOMPARE(CGpsTestDriver::startCount(), 2);
            // Two windows pass with no delivery, so the stale fix never opened a window.
            QTest::qWait(2 * FIX_WINDOW_MS);
            QVERIFY(listener.spy.isEmpty());
            CGpsTestDriver::emitState(fixAt(30.5, 40.5, double(nowSeconds())));
        }
        QVERIFY(listener.waitForLocation());
        QCOMPARE(listener.location().latitude(), stale ? 30.5 : 10.5);
        QCOMPARE(CGpsTestDriver::resetLastKnownCount(), stale ? 1 : 0);
    }

    void lastFixOfTheWindowAfterTheFirstIsDelivered()
    {
        failLookup();
        Listener listener;
        QTRY_VERIFY(CGpsTestDriver::isRunning());
        // Fixes keep coming: the window still closes one interval after the first of them.
        const int step = FIX_WINDOW_MS / 5;
        int sent = 0;
        // The cap of 50 fixes (about two seconds) ends the loop even if nothing is ever delivered.
        while (listener.spy.isEmpty() && sent < 50) {
            CGpsTestDriver::emitState(fixAt(sent, -sent));
            ++sent;
            QTest::qWait(step);
        }
        QCOMPARE(listener.spy.count(), 1);
        const double latitude = listener.location().latitude();
        // The latitude must come from a fix later than the first, which had latitude 0, and a
        // longitude of minus the latitude shows both came from the same fix.
        QVERIFY2(latitude >= 1 && latitude <= sent - 1, "a later fix than the first one");
        QCOMPARE(listener.location().longitude(), -latitude);
    }

    // Stopping GPS after a fix is no failure of a request that follows at once.
    void requestFromInsideADeliveryGetsThatPosition()
    {
        failLookup();
        Listener first;
        Listener second(false);
        // The second provider starts from within the first's delivery signal, while the engine is
        // stopping GPS.
        connect(&first.provider, &CLocationProvider::onLocation, &second.provider,
                &CLocationProvider::start);
        QTRY_VERIFY(CGpsTestDriver::isRunning());
        CGpsTestDriver::emitState(fixAt(48.85, 2.35));
        QVERIFY(second.waitForLocation());
        // Waits one more window to catch any second or failed delivery to the second provider.
        QTest::qWait(FIX_WINDOW_MS);
        QCOMPARE(second.spy.count(), 1);
        QVERIFY(second.location().isValid());
        QCOMPARE(second.location().latitude(), 48.85);
    }

    void recentPositionIsGivenAgain_data()
    {
        QTest::addColumn<qint64>("later");
        QTest::addColumn<bool>("cached");
        QTest::newRow("1800 s later") << MAX_AGE << true;
        QTest::newRow("1801 s later") << MAX_AGE + 1 << false;
    }

    void recentPositionIsGivenAgain()
    {
        QFETCH(qint64, later);
        QFETCH(bool, cached);
        m_server->enqueue(HttpAnswer(200, HERE));
        Listener first;
        QVERIFY(first.waitForLocation());

        advanceClock(later);
        if (!cached)
            m_server->enqueue(HttpAnswer(200, THERE));
        Listener second;
        // Even a cached position is not handed on inside start(); it arrives from the event loop.
        QVERIFY(second.spy.isEmpty());
        QVERIFY(second.waitForLocation());
        QCOMPARE(second.location().latitude(), cached ? 25.09 : -33.5);
        QCOMPARE(lookups(), cached ? 1 : 2);
        // Neither a cached answer nor a new lookup starts GPS.
        QCOMPARE(CGpsTestDriver::startCount(), 0);
    }

    void providersWaitingTogetherShareOneLookup()
    {
        m_server->enqueue(HttpAnswer(200, HERE).held());
        Listener first;
        Listener second(false);
        // The server lives across tests, so the wait counts from m_lookupsBefore.
        QVERIFY(m_server->waitForRequests(m_lookupsBefore + 1));
        // Both starts come while the lookup is still held open: the second provider joins it, and
        // the first starts again.
        second.provider.start();
        first.provider.start();
        m_server->release();
        QVERIFY(first.waitForLocation());
        QVERIFY(second.waitForLocation());
        QCOMPARE(first.location().latitude(), 25.09);
        QCOMPARE(second.location().latitude(), 25.09);
        QCOMPARE(lookups(), 1);

        // Each handed on one position for its start.
        Listener third;
        QVERIFY(third.waitForLocation());
        QCOMPARE(first.spy.count(), 1);
        // The first provider's repeated start adds no second delivery, and the third request's
        // position is not handed to the others.
        QCOMPARE(second.spy.count(), 1);
    }

    void withdrawnRequestStopsOnlyWhenNobodyWaits_data()
    {
        QTest::addColumn<bool>("otherWaits");
        QTest::newRow("the only provider") << false;
        QTest::newRow("one of two providers") << true;
    }

    void withdrawnRequestStopsOnlyWhenNobodyWaits()
    {
        QFETCH(bool, otherWaits);
        m_server->enqueue(HttpAnswer(200, HERE).held());
        // Kept in a unique_ptr so that it can be destroyed while its lookup is still open.
        auto leaving = std::make_unique<Listener>();
        std::unique_ptr<Listener> staying;
        if (otherWaits)
            staying = std::make_unique<Listener>();
        QVERIFY(m_server->waitForRequests(m_lookupsBefore + 1));
        leaving.reset();
        // Gives the engine time to act on the withdrawal before the answer is released.
        QTest::qWait(FIX_WINDOW_MS);
        m_server->release();
        if (otherWaits) {
            QVERIFY(staying->waitForLocation());
            QCOMPARE(staying->location().latitude(), 25.09);
            return;
        }
        // With nobody left the released answer must be dropped, so verifyNextRequestLooksUpAgain
        // sees a second lookup.
        QTest::qWait(FIX_WINDOW_MS);
        verifyNextRequestLooksUpAgain();
    }

    void freshProcessScenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("an unavailable location service: no position, and the next request tries again")
            << "unavailableLocationService"
            << QByteArray("delivered at once 0\nvalid 0 lookups 0\nlookup 1 control 1\n");
        QTest::newRow("quit stops GPS and releases control and device")
            << "releaseAtQuit"
            << QByteArray("running 1 devices 1\nrunning 0 control 0 devices 0 delivered 0\n");
    }

    void freshProcessScenarios()
    {
        QFETCH(QString, scenario);
        QFETCH(QByteArray, output);
        // Runs the named scenario in a new process; finished is false if it did not end.
        const Test::ScenarioResult result = Test::runScenario(scenario);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, output);
    }
};

MELODARA_TEST_MAIN(TestLocation)
#include "tst_location.moc"
