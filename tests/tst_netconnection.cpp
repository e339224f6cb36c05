// The internet connection: the manager's reading of the platform's events, one platform request
// shared by every waiting user, refused and failed attempts, a platform without a connection
// handle, and the handle released at quit.
#include "platform/cconictestdriver.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"
#include "transport/chttptransaction.h"
#include "transport/cnetconnection.h"
#include "transport/cnetconnectionmanager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

using namespace Orvik;
using Test::HttpFixtureServer;

namespace {

using M = CNetConnectionManager;
using T = CHttpTransaction;
// Bearer name passed with connected events. The rows show that any name containing WLAN, in either
// letter case, gives bearer 2.
const char WLAN[] = "WLAN_INFRA";

using Test::say;

// Registers the exact debug line the manager prints for one field of an event. QTest then hides it
// and fails the test if it never appears, so this must be called before the event is emitted.
void expectDebug(const char* field, int value)
{
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QStringLiteral("CNetConnectionManager::onConnectionEvent:%1: %2")
                                        .arg(QLatin1String(field))
                                        .arg(value)));
}

// Spins the event loop until the transaction reports STATE_DONE. qWaitFor gives up after its
// default timeout and returns false, which is why callers wrap this in QVERIFY.
bool waitUntilDone(const CHttpTransaction& transaction)
{
    return QTest::qWaitFor([&transaction] { return transaction.getState() == T::STATE_DONE; });
}

} // namespace

// Runs in a fresh process started by freshProcessScenarios. The driver is told to fail creating
// the connection handle, and the expected output shows the transaction finishing without error
// while the platform is never asked to connect.
MELODARA_SCENARIO(withoutConnectionHandle)
{
    QCoreApplication app(argc, argv);
    // Set first, so it is already in force when the transaction and the manager start working in
    // this process.
    CConIcTestDriver::setCreationFails(true);
    HttpFixtureServer server;
    CHttpTransaction transaction;
    transaction.setUrl(server.url());
    transaction.start();
    const bool done = waitUntilDone(transaction);
    // Printed as "wait": the result of connect() when no handle could be created. The expected
    // output is 0, so nobody is made to wait.
    say("wait " + QByteArray::number(M::getInstance()->connect()));
    say("done " + QByteArray::number(done) + " error " + QByteArray::number(transaction.getError()));
    say("platform requests " + QByteArray::number(CConIcTestDriver::connectCallCount()));
    return 0;
}

// Creating the manager opens one handle on the driver, and quitting the application must release
// it. The expected output is "handles 1" then "handles 0".
MELODARA_SCENARIO(quitReleasesTheHandle)
{
    QCoreApplication app(argc, argv);
    M::getInstance();
    say("handles " + QByteArray::number(CConIcTestDriver::liveConnectionCount()));
    // Queued with a zero timeout so quit runs once exec() has entered the loop. A quit() called
    // before exec() would have no effect.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    // Read after exec() returns but before app is destroyed, so the count shows what was released
    // when the loop quit.
    say("handles " + QByteArray::number(CConIcTestDriver::liveConnectionCount()));
    return 0;
}

class TestNetConnection : public QObject
{
    Q_OBJECT

private:
    // The singleton shared by every test function and data row. Its state carries over between
    // them unless init() resets it.
    M* m_pManager = nullptr;

private slots:
    void initTestCase() { m_pManager = M::getInstance(); }

    // Runs before each test function and each data row. A disconnected event first returns the
    // shared manager to STATE_DISCONNECTED, then reset() clears the driver's recorded calls so
    // counts such as connectCallCount start from zero.
    void init()
    {
        CConIcTestDriver::emitEvent(CON_IC_STATUS_DISCONNECTED, CON_IC_CONNECTION_ERROR_NONE);
        CConIcTestDriver::reset();
    }

    // Each row gives the platform status, error and bearer name fed to the driver. It then gives
    // the manager state, the bearer number and the reason number the manager must log, plus any
    // critical message that must appear.
    void eventsSetStateBearerAndError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("bearerName");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("bearer");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("critical");
        const int connected = CON_IC_STATUS_CONNECTED;
        const int disconnected = CON_IC_STATUS_DISCONNECTED;
        const int none = CON_IC_CONNECTION_ERROR_NONE;
        const int cancelled = CON_IC_CONNECTION_ERROR_USER_CANCELED;
        QTest::newRow("connected over WLAN") << connected << none << QByteArray(WLAN)
                                             << int(M::STATE_CONNECTED) << 2 << 0 << QString();
        QTest::newRow("WLAN in small letters") << connected << none << QByteArray("wlan_adhoc")
                                               << int(M::STATE_CONNECTED) << 2 << 0 << QString();
        // The WLAN check is made first: a name mentioning both GPRS and WLAN still gives bearer 2,
        // while GPRS alone gives 1 and any other or missing name gives 3.
        QTest::newRow("WLAN wins over GPRS") << connected << none << QByteArray("GPRS_over_Wlan")
                                             << int(M::STATE_CONNECTED) << 2 << 0 << QString();
        QTest::newRow("connected over GPRS") << connected << none << QByteArray("gprs")
                                             << int(M::STATE_CONNECTED) << 1 << 0 << QString();
        QTest::newRow("another bearer") << connected << none << QByteArray("DUN_GSM_PS")
                                        << int(M::STATE_CONNECTED) << 3 << 0 << QString();
        QTest::newRow("no bearer name") << connected << none << QByteArray()
                                        << int(M::STATE_CONNECTED) << 3 << 0 << QString();
        // A connected status always logs reason 0, even when the event carries CONNECTION_FAILED.
        QTest::newRow("connected ignores an error")
            << connected << int(CON_IC_CONNECTION_ERROR_CONNECTION_FAILED) << QByteArray(WLAN)
            << int(M::STATE_CONNECTED) << 2 << 0 << QString();
        // In disconnected rows the bearer drops to 0 and the error maps to a reason: user
        // cancelled gives 3, invalid access point gives 1.
        QTest::newRow("user cancelled") << disconnected << cancelled << QByteArray(WLAN)
                                        << int(M::STATE_DISCONNECTED) << 0 << 3 << QString();
        QTest::newRow("invalid access point")
            << disconnected << int(CON_IC_CONNECTION_ERROR_INVALID_IAP) << QByteArray()
            << int(M::STATE_DISCONNECTED) << 0 << 1 << QString();
        // An error value outside the known set logs a critical message and is reported as reason
        // 3, the same as user cancelled.
        QTest::newRow("invalid error") << disconnected << 9 << QByteArray()
                                       << int(M::STATE_DISCONNECTED) << 0 << 3
                                       << "CNetConnectionManager::onConnectionEvent: invalid error: 9";
        // Disconnecting and network-up rows log bearer 0 and reason 0, even though this one
        // carries a cancel error.
        QTest::newRow("disconnecting") << int(CON_IC_STATUS_DISCONNECTING) << cancelled
                                       << QByteArray(WLAN) << int(M::STATE_DISCONNECTING) << 0
                                       << 0 << QString();
        QTest::newRow("network up") << int(CON_IC_STATUS_NETWORK_UP) << none << QByteArray(WLAN)
                                    << int(M::STATE_NETWORKUP) << 0 << 0 << QString();
        // Unknown status 7 logs a critical message and is treated as disconnected, so its
        // CONNECTION_FAILED error is reported as reason 2.
        QTest::newRow("invalid status counts as disconnected")
            << 7 << int(CON_IC_CONNECTION_ERROR_CONNECTION_FAILED) << QByteArray(WLAN)
            << int(M::STATE_DISCONNECTED) << 0 << 2
            << "CNetConnectionManager::onConnectionEvent: invalid status: 7";
    }

    // The state is compared straight after emitEvent with no wait. This shows the driver delivers
    // events synchronously, and each event produces exactly one onStateUpdate.
    void eventsSetStateBearerAndError()
    {
        QFETCH(int, status);
        QFETCH(int, error);
        QFETCH(QByteArray, bearerName);
        QFETCH(int, state);
        QFETCH(int, bearer);
        QFETCH(int, reason);
        QFETCH(QString, critical);
        if (!critical.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(critical));
        expectDebug("status", state);
        expectDebug("bearer", bearer);
        expectDebug("error", reason);
        QSignalSpy updates(m_pManager, &M::onStateUpdate);
        // A null QByteArray becomes nullptr, so the "no bearer name" row passes no name at all
        // rather than an empty string.
        CConIcTestDriver::emitEvent(status, error,
                                    bearerName.isNull() ? nullptr : bearerName.constData());
        QCOMPARE(m_pManager->getState(), state);
        QCOMPARE(updates.count(), 1);
    }

    // With the driver's default answer, the first connect() switches to STATE_CONNECTING and
    // returns true, meaning wait. A second call while connecting also returns true but makes no
    // new request and no update. The connected event arrives later from the loop, hence
    // QTRY_COMPARE. Once connected, connect() returns false.
    void desktopConnectsFromTheMainLoop()
    {
        QSignalSpy updates(m_pManager, &M::onStateUpdate);
        QVERIFY(m_pManager->connect());
        QCOMPARE(m_pManager->getState(), int(M::STATE_CONNECTING));
        QVERIFY(m_pManager->connect());
        QCOMPARE(CConIcTestDriver::connectCallCount(), 1);
        QCOMPARE(updates.count(), 1);
        // Only the bearer line of that later event is registered. It must show 2, the WLAN value
        // seen in the rows above.
        expectDebug("bearer", 2);
        QTRY_COMPARE(m_pManager->getState(), int(M::STATE_CONNECTED));
        QVERIFY(!m_pManager->connect());
        QCOMPARE(CConIcTestDriver::connectCallCount(), 1);
    }

    // CONNECT_LATER keeps the platform request pending until an event is emitted by hand. Both
    // transactions must share one request and hold their HTTP work until the single connected
    // event releases them.
    void waitingTransactionsShareOneAttempt()
    {
        CConIcTestDriver::setConnectAnswer(CConIcDesktop::CONNECT_LATER);
        HttpFixtureServer server;
        CHttpTransaction first, second;
        for (CHttpTransaction* pTransaction : {&first, &second}) {
            pTransaction->setUrl(server.url());
            pTransaction->start();
        }
        // Gives the transactions time to reach the server if they were not held back. The empty
        // request list shows they were held.
        QTest::qWait(100);
        QCOMPARE(CConIcTestDriver::connectCallCount(), 1);
        QVERIFY(server.requests().isEmpty());
        CConIcTestDriver::emitEvent(CON_IC_STATUS_CONNECTED, CON_IC_CONNECTION_ERROR_NONE, WLAN);
        QVERIFY(waitUntilDone(first));
        QVERIFY(waitUntilDone(second));
        QCOMPARE(first.getError(), int(T::ERR_NOERROR));
        QCOMPARE(second.getError(), int(T::ERR_NOERROR));
        QCOMPARE(server.requests().size(), 2);
    }

    // CONNECT_REFUSED: the platform is asked once and refuses. The transaction goes on at once and
    // succeeds, while the manager stays disconnected and emits no update.
    void refusedRequestLetsTheTransactionGoOn()
    {
        CConIcTestDriver::setConnectAnswer(CConIcDesktop::CONNECT_REFUSED);
        HttpFixtureServer server;
        QSignalSpy updates(m_pManager, &M::onStateUpdate);
        CHttpTransaction transaction;
        transaction.setUrl(server.url());
        transaction.start();
        QVERIFY(waitUntilDone(transaction));
        QCOMPARE(transaction.getError(), int(T::ERR_NOERROR));
        QCOMPARE(CConIcTestDriver::connectCallCount(), 1);
        QCOMPARE(m_pManager->getState(), int(M::STATE_DISCONNECTED));
        QCOMPARE(updates.count(), 0);
    }

    // Both rows end the pending attempt without a connection: a cancelled attempt, and an event
    // where only the network came up.
    void failedAttemptLetsTheTransactionFailInItsOwnWork_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::newRow("user cancelled")
            << int(CON_IC_STATUS_DISCONNECTED) << int(CON_IC_CONNECTION_ERROR_USER_CANCELED);
        QTest::newRow("only the network came up")
            << int(CON_IC_STATUS_NETWORK_UP) << int(CON_IC_CONNECTION_ERROR_NONE);
    }

    // closedPortUrl makes the HTTP connect fail. The recorded states show the transaction going
    // straight from in progress to done with ERR_CONNECTIONREFUSED from its own work, not an error
    // taken from the failed network attempt.
    void failedAttemptLetsTheTransactionFailInItsOwnWork()
    {
        QFETCH(int, status);
        QFETCH(int, error);
        CConIcTestDriver::setConnectAnswer(CConIcDesktop::CONNECT_LATER);
        QList<int> states;
        CHttpTransaction transaction;
        // The lambda captures by reference. transaction is declared after states, so it is
        // destroyed first and the connection goes with it.
        connect(&transaction, &T::stateChanged, this,
                [&] { states << transaction.getState(); });
        transaction.setUrl(HttpFixtureServer::closedPortUrl());
        transaction.start();
        // Emitted right after start(), without a loop turn, so the failure answers the single
        // request that start() made.
        CConIcTestDriver::emitEvent(status, error, WLAN);
        QVERIFY(waitUntilDone(transaction));
        QCOMPARE(states, (QList<int>{T::STATE_INPROGRESS, T::STATE_DONE}));
        QCOMPARE(transaction.getError(), int(T::ERR_CONNECTIONREFUSED));
        QCOMPARE(CConIcTestDriver::connectCallCount(), 1);
    }

    // A failed attempt completes the request once. Later requests on the same handle return wait
    // false without asking the platform again, until cancel() clears that outcome. After a
    // successful completion, a disconnect event emits no further completion.
    void handleRemembersAFailureUntilCancelled()
    {
        CConIcTestDriver::setConnectAnswer(CConIcDesktop::CONNECT_LATER);
        CNetConnection handle;
        QSignalSpy completions(&handle, &CNetConnection::onRequestComplete);
        bool wait = false;
        // request() fills wait through the pointer. True means the caller must wait for
        // onRequestComplete.
        handle.request(&wait);
        QVERIFY(wait);
        CConIcTestDriver::emitEvent(CON_IC_STATUS_DISCONNECTED,
                                    CON_IC_CONNECTION_ERROR_USER_CANCELED);
        QCOMPARE(completions.count(), 1);
        handle.request(&wait);
        QVERIFY(!wait);
        QCOMPARE(CConIcTestDriver::connectCallCount(), 1);

        handle.cancel();
        handle.request(&wait);
        QVERIFY(wait);
        // The second platform request proves cancel() cleared the remembered failure.
        QCOMPARE(CConIcTestDriver::connectCallCount(), 2);
        CConIcTestDriver::emitEvent(CON_IC_STATUS_CONNECTED, CON_IC_CONNECTION_ERROR_NONE, WLAN);
        QCOMPARE(completions.count(), 2);
        handle.request(&wait);
        QVERIFY(!wait);
        CConIcTestDriver::emitEvent(CON_IC_STATUS_DISCONNECTED, CON_IC_CONNECTION_ERROR_NONE);
        QCOMPARE(completions.count(), 2);
    }

    // Each scenario runs in its own process, so the manager singleton is new there. Handle
    // creation failure and quit cannot be tested on the instance this object already holds.
    void freshProcessScenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("a platform without a handle never makes anyone wait")
            << "withoutConnectionHandle"
            << QByteArray("wait 0\ndone 1 error 0\nplatform requests 0\n");
        QTest::newRow("quit releases the handle")
            << "quitReleasesTheHandle" << QByteArray("handles 1\nhandles 0\n");
    }

    void freshProcessScenarios()
    {
        QFETCH(QString, scenario);
        QFETCH(QByteArray, output);
        // finished is false when the child did not end on its own. The output is compared byte for
        // byte, trailing newlines included.
        const Test::ScenarioResult result = Test::runScenario(scenario);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, output);
    }
};

MELODARA_TEST_MAIN(TestNetConnection)
#include "tst_netconnection.moc"
