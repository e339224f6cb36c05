// HTTP exchanges against the in-process fixture server: the outcome of each status and transport
// failure, the bound of a body (encoded answers included), what goes on the wire, ten exchanges
// at most at once, cancelling at every stage, late completions, reuse and destruction of a
// transaction, and the pool's report at quit.
#include "platform/cconictestdriver.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/peakmemory.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"
#include "tests/support/zerosfixture.h"
#include "transport/chttpclient.h"
#include "transport/chttppool.h"
#include "transport/chttptransaction.h"
#include "transport/cnetconnectionmanager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace Orvik;
using Test::HttpAnswer;
using Test::HttpFixtureServer;

namespace {

using T = CHttpTransaction;
// The exact sequence of states an exchange that ends normally announces: one STATE_INPROGRESS,
// then one STATE_DONE. Tests compare a probe's whole history with it, so a repeated or extra
// announcement fails the comparison. Concatenating it with CANCELLED_ONCE describes a cancel
// followed by a fresh run.
const QList<int> DONE_ONCE = {T::STATE_INPROGRESS, T::STATE_DONE};
// The history of an exchange that is cancelled after it started. Because no STATE_DONE follows,
// waitUntilDone() never succeeds for such a probe, and tests wait with qWait instead.
const QList<int> CANCELLED_ONCE = {T::STATE_INPROGRESS, T::STATE_CANCELLED};
// The default path used by url(), and the path that the cancel test counts requests for.
const QByteArray PAGE = "/page";
// Long enough for anything that was going to happen to happen.
constexpr int SETTLE_MS = 200;
// An encoded answer of half a megabyte that inflates to half a gigabyte, and what the exchange
// may cost at most meanwhile.
constexpr qint64 INFLATED_SIZE = 512LL * 1024 * 1024;
// 64 * 1024 KB is 64 MiB, one eighth of the 512 MiB that INFLATED_SIZE would take once inflated.
// Growth below this shows that the body was never inflated in memory.
constexpr qint64 MEMORY_LIMIT_KB = 64 * 1024;
// How long the event loop is kept busy while such an answer arrives.
constexpr int BUSY_MS = 1000;

// A transaction that records the states it announces and lets a test step in.
class Probe : public CHttpTransaction
{
public:
    // Each state read with getState() when stateChanged fires, in the order the signals arrived.
    QList<int> states;
    // Runs after the new state has been appended, so the hook already sees it in states. Tests use
    // it to cancel or restart from inside an announcement.
    std::function<void()> onStateChange;
    // Called with the client whose status arrived.
    std::function<void(CHttpClient*)> onStatus;
    // When true, processResponse() refuses every body. The "200 refused by the response" row
    // expects ERR_PROCESSRESPONSE as a result.
    bool refuseResponse = false;

    // The probe's own object is the connection context, so the recording stops when the probe is
    // destroyed.
    Probe()
    {
        // Connected in the constructor, before any start(), so even the first announcement is
        // recorded.
        connect(this, &CHttpTransaction::stateChanged, this, [this] {
            states << getState();
            if (onStateChange)
                onStateChange();
        });
    }

    // The result of setUrl() is dropped; only start()'s result code is returned.
    int startAt(const QUrl& url)
    {
        setUrl(url);
        return start();
    }

    // Runs the event loop until the state is STATE_DONE, and returns false if QTest::qWaitFor
    // times out first. A cancelled probe never satisfies it.
    bool waitUntilDone() { return QTest::qWaitFor([this] { return getState() == STATE_DONE; }); }

protected:
    // The hook runs before the base class decides. The base's answer is returned unchanged, so
    // probing never alters an outcome.
    bool isStatusCodeAccepted(int code) override
    {
        // sender() is the object whose signal led here; qobject_cast gives null if that is not a
        // CHttpClient.
        if (onStatus)
            onStatus(qobject_cast<CHttpClient*>(sender()));
        return CHttpTransaction::isStatusCodeAccepted(code);
    }

    // Ignores the body itself and only accepts or refuses it.
    bool processResponse(const QByteArray&) override { return !refuseResponse; }
};

using Probes = std::vector<std::unique_ptr<Probe>>;

// A reply that is over when the client first hears of it: its failure, if any, and its whole body
// arrive together, with no readyRead() before them.
class FinishedReply : public QNetworkReply
{
public:
    // Builds a reply that claims status 200 even when it carries an error. It is opened
    // Unbuffered, so every read goes straight to readData() over m_body.
    FinishedReply(const QNetworkRequest& request, NetworkError error, const QByteArray& body)
        : m_body(body)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        open(ReadOnly | Unbuffered);
        if (error != NoError)
            setError(error, QStringLiteral("failed"));
        // The reply is marked finished before any signal goes out, so the client never sees it
        // running.
        setFinished(true);
        // Queued, so metaDataChanged() and finished() fire only after createRequest() has returned
        // and the client has connected to the reply. No readyRead() is ever emitted.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit metaDataChanged();
                emit finished();
            },
            Qt::QueuedConnection);
    }

    // Nothing to stop: the reply is finished before it is handed out.
    void abort() override {}
    // The bytes not yet read. For example, a 20-byte body with 8 bytes read leaves 12.
    qint64 bytesAvailable() const override { return m_body.size() - m_read; }

protected:
    // Copies at most maxSize bytes from position m_read onward and advances it. With 12 bytes left
    // and maxSize 16, it returns 12; at the end it returns 0.
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 size = qMin(maxSize, bytesAvailable());
        memcpy(data, m_body.constData() + m_read, size_t(size));
        m_read += size;
        return size;
    }

private:
    // The whole body, given at construction.
    QByteArray m_body;
    // How many body bytes readData() has handed out so far.
    qint64 m_read = 0;
};

// A manager that touches no network: every request it creates, whatever the operation, becomes a
// FinishedReply with the same error and body.
class FinishedReplyManager : public QNetworkAccessManager
{
public:
    FinishedReplyManager(QNetworkReply::NetworkError error, const QByteArray& body)
        : m_error(error)
        , m_body(body)
    {
    }

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        return new FinishedReply(request, m_error, m_body);
    }

private:
    QNetworkReply::NetworkError m_error;
    QByteArray m_body;
};

// Starts each probe right after creating it, so the order of start() calls follows the vector
// order. Each probe is held by unique_ptr because a QObject cannot be moved.
Probes startProbes(int count, const QUrl& url)
{
    Probes probes;
    for (int i = 0; i < count; ++i) {
        probes.push_back(std::make_unique<Probe>());
        probes.back()->startAt(url);
    }
    return probes;
}

// Waits on each probe in turn and returns false at the first one that times out or ends with an
// error. An empty list gives true.
bool allDone(const Probes& probes)
{
    for (const auto& probe : probes) {
        // A later probe is not waited on once an earlier one fails.
        if (!probe->waitUntilDone() || probe->getError() != T::ERR_NOERROR)
            return false;
    }
    return true;
}

// Sets the driver's connect answer before announcing the disconnect, so a connect request made
// from then on gets CONNECT_LATER.
void goOffline()
{
    CConIcTestDriver::setConnectAnswer(CConIcDesktop::CONNECT_LATER);
    // The disconnect event is what leaves new exchanges waiting for the network in the "network"
    // cancel stage.
    CConIcTestDriver::emitEvent(CON_IC_STATUS_DISCONNECTED, CON_IC_CONNECTION_ERROR_NONE);
}

void goOnline()
{
    // Announces a connected WLAN_INFRA bearer. init() calls this so that every test starts online.
    CConIcTestDriver::emitEvent(CON_IC_STATUS_CONNECTED, CON_IC_CONNECTION_ERROR_NONE, "WLAN_INFRA");
}

// QTest::ignoreMessage both silences the critical message for this status and makes the test fail
// if that message is never logged.
void expectStatusMessage(int status)
{
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QStringLiteral("CHttpTransaction::onHeaderReceived code: %1")
                                        .arg(status)));
}

using Test::say;

} // namespace

// Arguments: "idle" (one exchange has ended), "exchanging" (one is waiting for its answer) or
// "lent" (two clients are borrowed without a transaction).
MELODARA_SCENARIO(poolAtQuit)
{
    // poolAtQuit runs in its own process through Test::runScenario. This lets the pool singleton's
    // teardown at exit be seen in that process's error output.
    QCoreApplication app(argc, argv);
    // Any argument other than "idle" or "exchanging" takes the "lent" branch.
    const QByteArray situation = argv[1];
    HttpFixtureServer server;
    // A held answer keeps its request unanswered until the server releases it.
    server.setAnswer("/held", HttpAnswer().held());
    Probe probe;
    if (situation == "idle") {
        probe.startAt(server.url());
        probe.waitUntilDone();
    } else if (situation == "exchanging") {
        probe.startAt(server.url("/held"));
        // Only waits until the request is on the wire, so the exchange is still open when the
        // application quits.
        server.waitForRequests(1);
    } else {
        // Two clients are borrowed and never returned, and no probe is started. The parent test
        // expects two messages at quit.
        CHttpPool::getInstance()->getHttp();
        CHttpPool::getInstance()->getHttp();
    }
    // Quits as soon as the event loop starts, without waiting for any exchange still open.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    // Prints the last announced state, or -1 when the probe never announced one (the "lent" case).
    say("last state " + QByteArray::number(probe.states.value(probe.states.size() - 1, -1)));
    return 0;
}

class TestHttpTransaction : public QObject
{
    Q_OBJECT

private:
    // A fresh server for each test function, created in init() and destroyed in cleanup().
    std::unique_ptr<HttpFixtureServer> m_server;

    QUrl url(const QByteArray& path = PAGE) const { return m_server->url(path); }

private slots:
    // Creates the connection manager singleton once, before any test. The driver later feeds it
    // connection events.
    void initTestCase() { CNetConnectionManager::getInstance(); }

    // Resets the driver first, so a connect answer left by goOffline() in an earlier test does not
    // carry over. Going online before the server starts means no test begins offline.
    void init()
    {
        CConIcTestDriver::reset();
        goOnline();
        m_server = std::make_unique<HttpFixtureServer>();
    }

    void cleanup()
    {
        // Lets any held answers go before the server is destroyed.
        m_server->release();
        m_server.reset();
    }

    void statusDecidesTheOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("refuseResponse");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("data");
        // A 200 answer is handed over as data. Refusing it in processResponse() gives
        // ERR_PROCESSRESPONSE.
        QTest::newRow("200") << 200 << false << int(T::ERR_NOERROR) << QByteArray("body");
        QTest::newRow("200 refused by the response")
            << 200 << true << int(T::ERR_PROCESSRESPONSE) << QByteArray("body");
        // Every other status, redirects included, ends in ERR_ABORTED with no data.
        for (int status : {302, 401, 404, 500})
            QTest::addRow("%d", status) << status << false << int(T::ERR_ABORTED) << QByteArray();
    }

    void statusDecidesTheOutcome()
    {
        QFETCH(int, status);
        QFETCH(bool, refuseResponse);
        QFETCH(int, error);
        QFETCH(QByteArray, data);
        // Every answer carries a Location header. A single recorded request therefore also shows
        // that the 302 answer was not followed.
        m_server->setAnswer(PAGE, HttpAnswer(status, "body").withHeader("Location", "/elsewhere"));
        if (status != 200)
            expectStatusMessage(status);
        Probe probe;
        probe.refuseResponse = refuseResponse;
        // start() reports RESULT_OK at once, even though the exchange ends later.
        QCOMPARE(probe.startAt(url()), int(T::RESULT_OK));
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.states, DONE_ONCE);
        QCOMPARE(probe.getError(), error);
        QCOMPARE(probe.getData(), data);
        QCOMPARE(m_server->requests().size(), 1);
    }

    void transportFailuresMapToErrors_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("error");
        // For the two non-fixture targets, the fault setting is never used: the fixture's answer
        // is not reached.
        const int none = HttpAnswer::NO_FAULT;
        QTest::newRow("closed port") << "closed port" << none << int(T::ERR_CONNECTIONREFUSED);
        // The .invalid top-level domain never resolves.
        QTest::newRow("unknown host") << "http://nohost.invalid/" << none << int(T::ERR_HOSTNOTFOUND);
        QTest::newRow("close at once")
            << "fixture" << int(HttpAnswer::CLOSE_AT_ONCE) << int(T::ERR_UNEXPECTEDCLOSE);
        // The header announces a length that the closed connection never delivers, which is
        // reported as a wrong content length.
        QTest::newRow("close after header")
            << "fixture" << int(HttpAnswer::CLOSE_AFTER_HEADER) << int(T::ERR_WRONGCONTENTLENGTH);
        QTest::newRow("short body")
            << "fixture" << int(HttpAnswer::SHORT_BODY) << int(T::ERR_WRONGCONTENTLENGTH);
        // Qt drops an answer without a status line as a closed connection.
        QTest::newRow("garbage")
            << "fixture" << int(HttpAnswer::GARBAGE) << int(T::ERR_UNEXPECTEDCLOSE);
    }

    void transportFailuresMapToErrors()
    {
        QFETCH(QString, target);
        QFETCH(int, fault);
        QFETCH(int, error);
        m_server->setAnswer(PAGE, HttpAnswer(200, "body").withFault(HttpAnswer::Fault(fault)));
        // The literal target is parsed as a URL; the two named targets then overwrite it.
        QUrl address(target);
        if (target == QLatin1String("fixture"))
            address = url();
        else if (target == QLatin1String("closed port"))
            address = HttpFixtureServer::closedPortUrl();
        Probe probe;
        probe.startAt(address);
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.states, DONE_ONCE);
        QCOMPARE(probe.getError(), error);
        // A transport failure leaves no partial body behind.
        QCOMPARE(probe.getData(), QByteArray());
    }

    void bodyIsBoundedWhileRead_data()
    {
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<bool>("accepted");
        // A bound of 100000: exactly 100000 bytes pass, 100001 are refused. So the refusal rule is
        // a length greater than the bound.
        const qint64 bound = 100000;
        QTest::newRow("at the bound") << bound << bound << false << true;
        QTest::newRow("one byte beyond") << bound << bound + 1 << false << false;
        QTest::newRow("endless") << bound << HttpAnswer::ENDLESS << false << false;
        // This row leaves setMaxBodySize() uncalled (see the test), so the default bound itself is
        // checked.
        QTest::newRow("beyond the default bound")
            << T::DEFAULT_MAX_BODY_SIZE << T::DEFAULT_MAX_BODY_SIZE + 1 << false << false;
        // The chunked rows have no announced length, so the bound must be enforced on the bytes as
        // they are read.
        QTest::newRow("chunked, at the bound") << bound << bound << true << true;
        QTest::newRow("chunked, endless") << bound << HttpAnswer::ENDLESS << true << false;
        // Room for what came, not for all that the bound allows: the owner keeps the body.
        const qint64 largeBound = 64 * 1024 * 1024;
        QTest::newRow("well within, length announced") << largeBound << 3 * bound << false << true;
        QTest::newRow("well within, chunked over several reads")
            << largeBound << 3 * bound << true << true;
    }

    void bodyIsBoundedWhileRead()
    {
        QFETCH(qint64, bound);
        QFETCH(qint64, length);
        QFETCH(bool, chunked);
        QFETCH(bool, accepted);
        HttpAnswer answer;
        answer.withGeneratedBody(length);
        if (chunked)
            answer.chunked();
        m_server->setAnswer(PAGE, answer);
        Probe probe;
        // Only non-default bounds are set; the default row relies on the transaction's own
        // default.
        if (bound != T::DEFAULT_MAX_BODY_SIZE)
            probe.setMaxBodySize(bound);
        // The refusal message names the bound in force, so the expected text follows the row's
        // bound.
        if (!accepted)
            QTest::ignoreMessage(QtCriticalMsg,
                                 qPrintable(QStringLiteral("CHttpTransaction::onHttpDone answer "
                                                           "refused: its body is longer than %1 bytes")
                                                .arg(bound)));
        probe.startAt(url());
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.states, DONE_ONCE);
        QCOMPARE(probe.getError(), int(accepted ? T::ERR_NOERROR : T::ERR_ABORTED));
        // A refused body leaves no data.
        QCOMPARE(probe.getData().size(), accepted ? int(length) : 0);
        // Capacity may be at most twice the size. For a refused, empty body that is 0, so no
        // allocation may be kept either.
        QVERIFY2(probe.getData().capacity() <= 2 * probe.getData().size(),
                 qPrintable(QString::number(probe.getData().capacity())));
    }

    // Qt inflates an encoded answer in its network thread, out of the body bound's reach, unless
    // the request names the encodings it accepts, and it does whenever the event loop is busy as
    // the answer arrives. The client asks for none, and refuses an answer encoded all the same
    // before any of it is inflated, on every kind of request and whatever the status.
    void encodedAnswerIsRefusedUninflated_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("error");
        // Built once for the whole data function and shared by every gzip row.
        const QByteArray gzip = Test::gzipOfZeros(INFLATED_SIZE);
        const int aborted = T::ERR_ABORTED;
        QTest::newRow("GET, gzip") << "GET" << 200 << QByteArray("gzip") << gzip << aborted;
        QTest::newRow("POST, gzip") << "POST" << 200 << QByteArray("gzip") << gzip << aborted;
        // This row sends a custom request header instead of a URL, to show that that path also
        // asks for no encoding.
        QTest::newRow("request header, gzip")
            << "header" << 200 << QByteArray("gzip") << gzip << aborted;
        QTest::newRow("GET, deflate")
            << "GET" << 200 << QByteArray("deflate") << Test::zlibOfZeros(INFLATED_SIZE) << aborted;
        // A redirect status with an encoded body is refused just the same.
        QTest::newRow("302, gzip") << "GET" << 302 << QByteArray("gzip") << gzip << aborted;
        // The control row: an identity encoding with a plain body passes untouched.
        QTest::newRow("identity")
            << "GET" << 200 << QByteArray("identity") << QByteArray("plain") << int(T::ERR_NOERROR);
    }

    void encodedAnswerIsRefusedUninflated()
    {
        QFETCH(QString, request);
        QFETCH(int, status);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(int, error);
        m_server->setAnswer(PAGE, HttpAnswer(status, body)
                                      .withHeader("Content-Encoding", encoding)
                                      .busyWhileSent(BUSY_MS));
        // Non-200 rows log the status message. Refused 200 rows log the encoding refusal instead;
        // the identity row logs nothing.
        if (status != 200)
            expectStatusMessage(status);
        else if (error != T::ERR_NOERROR)
            QTest::ignoreMessage(QtCriticalMsg, "CHttpTransaction::onHttpDone answer refused: its "
                                                "body is encoded, and no encoding was asked for");
        Probe probe;
        probe.setUrl(url());
        if (request == QLatin1String("POST"))
            probe.setPostData("a=1");
        if (request == QLatin1String("header")) {
            // The custom header names the fixture in its own Host field, so the request still
            // reaches the server.
            CHttpRequestHeader header(QStringLiteral("GET"), QString::fromLatin1(PAGE));
            header.setValue(QStringLiteral("Host"), QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
            probe.setRequestHeader(header);
        }
        // Peak memory is tracked only from just before start() until the exchange ends.
        Test::PeakMemory memory;
        QVERIFY(memory.start());
        probe.start();
        QVERIFY(probe.waitUntilDone());
        // Growth must stay under 65536 KB, far below the 524288 KB that the inflated answer would
        // need.
        QVERIFY2(memory.growthKilobytes() < MEMORY_LIMIT_KB,
                 qPrintable(QStringLiteral("%1 KB").arg(memory.growthKilobytes())));
        QCOMPARE(probe.states, DONE_ONCE);
        QCOMPARE(probe.getError(), error);
        QCOMPARE(probe.getData(), error == T::ERR_NOERROR ? body : QByteArray());
        // Every row, the POST and custom-header rows included, must have sent Accept-Encoding:
        // identity.
        QCOMPARE(m_server->requests().at(0).header("Accept-Encoding"), QByteArray("identity"));
    }

    // The reply's own failure is reported, even when the body that came with it would pass the
    // bound.
    void failedReplyReportsItsOwnFailure_data()
    {
        QTest::addColumn<int>("replyError");
        QTest::addColumn<int>("error");
        // A closed connection maps to UnexpectedClose, and a protocol failure to
        // InvalidResponseHeader.
        QTest::newRow("closed early")
            << int(QNetworkReply::RemoteHostClosedError) << int(CHttpClient::UnexpectedClose);
        QTest::newRow("protocol failure")
            << int(QNetworkReply::ProtocolFailure) << int(CHttpClient::InvalidResponseHeader);
        // With no failure, the 20-byte body exceeds the 10-byte bound and the client aborts it.
        QTest::newRow("no failure: too long") << int(QNetworkReply::NoError) << int(CHttpClient::Aborted);
    }

    void failedReplyReportsItsOwnFailure()
    {
        QFETCH(int, replyError);
        QFETCH(int, error);
        // A bound of 10 against a body of 2 * 10 = 20 bytes, so only the bound could refuse it
        // when there is no error.
        const qint64 bound = 10;
        FinishedReplyManager manager(QNetworkReply::NetworkError(replyError),
                                     QByteArray(2 * bound, 'x'));
        // The client is built on the custom manager, so its request is answered by a
        // FinishedReply, not by the fixture server.
        auto* pClient = new CHttpClient(&manager);
        pClient->setMaxBodySize(bound);
        // The spy exists before get(), so a done signal emitted early is not missed.
        QSignalSpy done(pClient, &CHttpClient::done);
        pClient->get(url());
        QVERIFY(done.wait());
        QCOMPARE(int(pClient->error()), error);
        // The body only counts as too large when the reply reports no failure of its own;
        // otherwise the failure wins.
        QCOMPARE(pClient->isBodyTooLarge(), replyError == QNetworkReply::NoError);
        // No row leaves body bytes readable afterwards.
        QCOMPARE(pClient->readAll(), QByteArray());
    }

    // Qt reports a negative Content-Length as it stands; the body is then read as it comes.
    void negativeAnnouncedLengthIsNoLength()
    {
        // The header claims -5 while the body is the 5 bytes of "hello". The test expects the body
        // read up to the connection's end.
        m_server->setAnswer(PAGE, HttpAnswer(200, "hello").withHeader("Content-Length", "-5"));
        Probe probe;
        probe.startAt(url());
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.states, DONE_ONCE);
        QCOMPARE(probe.getError(), int(T::ERR_NOERROR));
        QCOMPARE(probe.getData(), QByteArray("hello"));
    }

    void requestLineAndBody_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("postData");
        QTest::addColumn<QByteArray>("requestLine");
        // An empty path is sent as "/".
        QTest::newRow("empty path") << QByteArray() << QByteArray() << QByteArray("GET / HTTP/1.1");
        QTest::newRow("query without path")
            << QByteArray("?q=1") << QByteArray() << QByteArray("GET /?q=1 HTTP/1.1");
        // Percent-encodings are sent exactly as given, %2F included, and the fragment never goes
        // on the wire.
        QTest::newRow("encoded path and query, fragment dropped")
            << QByteArray("/a%20b/c%2Fd?x=1%202&y=%C3%A9&z=a%26b#part") << QByteArray()
            << QByteArray("GET /a%20b/c%2Fd?x=1%202&y=%C3%A9&z=a%26b HTTP/1.1");
        // Setting a body turns the request into a POST and keeps the query string.
        QTest::newRow("body makes a POST")
            << QByteArray("/submit?k=v") << QByteArray("a=1&b=2")
            << QByteArray("POST /submit?k=v HTTP/1.1");
    }

    void requestLineAndBody()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, postData);
        QFETCH(QByteArray, requestLine);
        Probe probe;
        // The raw address is appended to the server's encoded base, so its encoding reaches
        // setUrl() unchanged.
        QCOMPARE(probe.setUrl(QString::fromLatin1(m_server->url("").toEncoded() + address)),
                 int(T::RESULT_OK));
        probe.setPostData(postData);
        probe.start();
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().at(0).requestLine, requestLine);
        // The recorded body is empty for the GET rows.
        QCOMPARE(m_server->requests().at(0).body, postData);
    }

    void customHeaderGoesToItsHostWithItsFieldsInOrder()
    {
        // The transaction's URL points at this second server. The header's Host field names
        // m_server, and that is where the request must go.
        HttpFixtureServer addressServer;
        const QString host = QStringLiteral("127.0.0.1:%1").arg(m_server->port());
        const QString agent = QStringLiteral("Mozilla/5.0 (X11; U; Linux armv71) Maemo Browser");
        CHttpRequestHeader header(QStringLiteral("GET"),
                                  QStringLiteral("/ads?num=1&adStyle=&email=&device=8181"));
        header.setValue(QStringLiteral("Host"), host);
        header.setValue(QStringLiteral("Connection"), QStringLiteral("Keep-Alive"));
        header.setValue(QStringLiteral("User-Agent"), agent);
        // Only m_server has an answer on /ads. "<ads/>" as the result therefore shows which server
        // answered.
        m_server->setAnswer("/ads", HttpAnswer(200, "<ads/>"));
        Probe probe;
        probe.setUrl(addressServer.url(PAGE));
        QCOMPARE(probe.setRequestHeader(header), int(T::RESULT_OK));
        probe.start();
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.getData(), QByteArray("<ads/>"));
        // The server named by the URL receives nothing.
        QVERIFY(addressServer.requests().isEmpty());
        QCOMPARE(m_server->requests().size(), 1);
        const Test::HttpRequestRecord request = m_server->requests().at(0);
        QCOMPARE(request.requestLine,
                 QByteArray("GET /ads?num=1&adStyle=&email=&device=8181 HTTP/1.1"));
        // The first three header lines follow the order of the setValue() calls. Lines the client
        // adds after them are not checked.
        QCOMPARE(request.headerLines.mid(0, 3),
                 (QList<QByteArray>{"Host: " + host.toLatin1(), "Connection: Keep-Alive",
                                    "User-Agent: " + agent.toLatin1()}));
    }

    void setUrlAcceptsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("result");
        const int ok = T::RESULT_OK;
        const int invalid = T::RESULT_INVALID;
        // Only http and https are accepted, and the scheme is matched regardless of case.
        QTest::newRow("http") << "http://example.org/x?y=1" << ok;
        QTest::newRow("https in capitals") << "HTTPS://example.org/x" << ok;
        QTest::newRow("file") << "file:///dev/stdin" << invalid;
        QTest::newRow("ftp") << "ftp://example.org/x" << invalid;
        QTest::newRow("data") << "data:text/plain,x" << invalid;
        QTest::newRow("resource") << "qrc:/res_app/x" << invalid;
        QTest::newRow("no scheme") << "/only/a/path" << invalid;
        QTest::newRow("empty") << "" << invalid;
    }

    void setUrlAcceptsOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(int, result);
        // A plain transaction is used because nothing is observed but result codes and state.
        CHttpTransaction transaction;
        QCOMPARE(transaction.setUrl(address), result);
        // An invalid address also makes start() refuse. The accepted rows never start, so they
        // touch no network.
        if (result == T::RESULT_INVALID)
            QCOMPARE(transaction.start(), int(T::RESULT_INVALID));
        // Either way the transaction stays idle.
        QCOMPARE(transaction.getState(), int(T::STATE_IDLE));
    }

    void configuringInProgressIsRefused()
    {
        // A held answer keeps the exchange in progress while the setters are tried.
        m_server->setAnswer(PAGE, HttpAnswer(200, "body").held());
        Probe probe;
        probe.startAt(url());
        // Each setter and a second start() are refused with RESULT_INPROGRESS and change nothing:
        // the request line below is still that of /page.
        QCOMPARE(probe.setUrl(url("/other")), int(T::RESULT_INPROGRESS));
        QCOMPARE(probe.setPostData("data"), int(T::RESULT_INPROGRESS));
        QCOMPARE(probe.setRequestHeader(CHttpRequestHeader(QStringLiteral("GET"), QStringLiteral("/"))),
                 int(T::RESULT_INPROGRESS));
        QCOMPARE(probe.start(), int(T::RESULT_INPROGRESS));
        QVERIFY(m_server->waitForRequests(1));
        m_server->release();
        QVERIFY(probe.waitUntilDone());
        // A single INPROGRESS/DONE pair shows that the refused start() announced nothing.
        QCOMPARE(probe.states, DONE_ONCE);
        QCOMPARE(m_server->requests().at(0).requestLine, QByteArray("GET /page HTTP/1.1"));
    }

    void tenOnTheWireTheEleventhFollows()
    {
        m_server->setAnswer(PAGE, HttpAnswer(200, "body").held());
        // One probe more than the pool has slots, all waiting on held answers.
        const Probes probes = startProbes(CHttpPool::SLOT_COUNT + 1, url());
        QVERIFY(m_server->waitForRequests(CHttpPool::SLOT_COUNT));
        // Waiting a while shows that the extra request is held back, not merely late.
        QTest::qWait(SETTLE_MS);
        QCOMPARE(m_server->requests().size(), CHttpPool::SLOT_COUNT);
        // Answering one held request frees its slot, and the waiting probe's request must then
        // follow.
        m_server->release(1);
        QVERIFY(m_server->waitForRequests(CHttpPool::SLOT_COUNT + 1));
        m_server->release();
        QVERIFY(allDone(probes));
        // Every probe, the one that waited included, ends exactly once.
        for (const auto& probe : probes)
            QCOMPARE(probe->states, DONE_ONCE);
    }

    void cancelEndsOnceWithNothingMore_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("requestsOfCancelled");
        // In the three stages the cancelled exchange is queued behind full slots, waiting on an
        // offline network, or already on the wire. Only the last leaves a request for PAGE.
        QTest::newRow("waiting for a slot") << "slot" << 0;
        QTest::newRow("waiting for the network") << "network" << 0;
        QTest::newRow("exchanging") << "exchange" << 1;
    }

    void cancelEndsOnceWithNothingMore()
    {
        QFETCH(QString, stage);
        QFETCH(int, requestsOfCancelled);
        const HttpAnswer heldAnswer = HttpAnswer(200, "body").held();
        m_server->setAnswer(PAGE, heldAnswer);
        m_server->setAnswer("/other", heldAnswer);
        Probes others;
        if (stage == QLatin1String("slot")) {
            // These fill every slot with held /other requests, so the probe under test must wait
            // for a slot.
            others = startProbes(CHttpPool::SLOT_COUNT, url("/other"));
            QVERIFY(m_server->waitForRequests(CHttpPool::SLOT_COUNT));
        }
        if (stage == QLatin1String("network"))
            goOffline();
        Probe probe;
        probe.startAt(url());
        if (stage == QLatin1String("exchange"))
            QVERIFY(m_server->waitForRequests(1));
        // Cancelling is announced at once, before the event loop runs again.
        probe.cancel();
        QCOMPARE(probe.states, CANCELLED_ONCE);

        // Everything that could have carried the exchange on.
        goOnline();
        // Releasing the held answers also frees slots as the others finish, another chance for the
        // cancelled exchange to resume.
        m_server->release();
        QVERIFY(allDone(others));
        QTest::qWait(SETTLE_MS);
        QCOMPARE(probe.states, CANCELLED_ONCE);
        // Only requests for PAGE are counted, because the /other requests are recorded too.
        int requests = 0;
        for (const Test::HttpRequestRecord& request : m_server->requests())
            requests += request.path() == PAGE;
        QCOMPARE(requests, requestsOfCancelled);
    }

    void cancelInsideTheStartAnnouncement_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("requests");
        // Cancelling inside the first announcement sends nothing. Starting again from there runs
        // one full exchange after the cancel.
        QTest::newRow("cancel") << false << CANCELLED_ONCE << 0;
        QTest::newRow("cancel and start again")
            << true << (CANCELLED_ONCE + DONE_ONCE) << 1;
    }

    void cancelInsideTheStartAnnouncement()
    {
        QFETCH(bool, restart);
        QFETCH(QList<int>, states);
        QFETCH(int, requests);
        Probe probe;
        // Acts only when the history is exactly [INPROGRESS]. Later announcements lengthen the
        // list, so the hook does not recurse on the restart.
        probe.onStateChange = [&probe, restart] {
            if (probe.states != QList<int>{T::STATE_INPROGRESS})
                return;
            probe.cancel();
            if (restart)
                probe.start();
        };
        probe.startAt(url());
        // A fixed wait rather than waitUntilDone(), since the cancel row never reaches STATE_DONE.
        QTest::qWait(SETTLE_MS);
        QCOMPARE(probe.states, states);
        // The request count shows whether anything reached the server.
        QCOMPARE(m_server->requests().size(), requests);
    }

    void lateCompletionOfAnEarlierExchangeIsIgnored()
    {
        // Queued answers are served in order: the first request gets "first", the second "second".
        m_server->enqueue(HttpAnswer(200, "first"));
        m_server->enqueue(HttpAnswer(200, "second"));
        Probe probe;
        // Restarts the exchange just as the first client reports its end, before the report
        // reaches the transaction.
        probe.onStatus = [&probe](CHttpClient* pClient) {
            // Cleared on its first call, so only the first exchange's client is hooked.
            probe.onStatus = nullptr;
            // The probe is the connection context, so the restart runs only while the probe
            // exists.
            QObject::connect(pClient, &CHttpClient::done, &probe, [&probe] {
                probe.cancel();
                probe.start();
            });
        };
        probe.startAt(url());
        QVERIFY(probe.waitUntilDone());
        QTest::qWait(SETTLE_MS);
        // One cancelled run, then one complete run. "second" as the data shows that the first
        // client's end was not taken as the new exchange's result.
        QCOMPARE(probe.states, CANCELLED_ONCE + DONE_ONCE);
        QCOMPARE(probe.getData(), QByteArray("second"));
        QCOMPARE(m_server->requests().size(), 2);
    }

    void restartForgetsTheLastOutcome()
    {
        m_server->enqueue(HttpAnswer(200, "first"));
        // The middle answer is a 404, to check that a failed run clears the data of the successful
        // run before it.
        m_server->enqueue(HttpAnswer(404, "missing"));
        m_server->enqueue(HttpAnswer(200, "third"));
        Probe probe;
        probe.startAt(url());
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.getData(), QByteArray("first"));

        expectStatusMessage(404);
        probe.start();
        QVERIFY(probe.waitUntilDone());
        QCOMPARE(probe.getError(), int(T::ERR_ABORTED));
        // The 404 leaves no data, not the "first" body from before.
        QCOMPARE(probe.getData(), QByteArray());

        QList<QPair<int, QByteArray>> atStart;
        // Set only before the third start, so only that run's announcements are recorded.
        probe.onStateChange = [&] {
            if (probe.getState() == T::STATE_INPROGRESS)
                atStart.append({probe.getError(), probe.getData()});
        };
        probe.start();
        QVERIFY(probe.waitUntilDone());
        // When STATE_INPROGRESS is announced, error and data are already reset from the 404 run.
        QCOMPARE(atStart, (QList<QPair<int, QByteArray>>{{T::ERR_NOERROR, QByteArray()}}));
        QCOMPARE(probe.getError(), int(T::ERR_NOERROR));
        QCOMPARE(probe.getData(), QByteArray("third"));
    }

    void destroyingInProgressFreesItsSlotSilently()
    {
        m_server->setAnswer(PAGE, HttpAnswer(200, "body").held());
        // Eleven probes; the first ten requests hold every slot.
        Probes probes = startProbes(CHttpPool::SLOT_COUNT + 1, url());
        QVERIFY(m_server->waitForRequests(CHttpPool::SLOT_COUNT));
        int announcements = 0;
        // Counts any announcement the first probe makes from now on, including during its
        // destruction.
        connect(probes.front().get(), &CHttpTransaction::stateChanged, this,
                [&announcements] { ++announcements; });
        // Destroys the first probe while it is in progress. The eleventh request arriving
        // afterwards shows that its slot was freed.
        probes.erase(probes.begin());
        QVERIFY(m_server->waitForRequests(CHttpPool::SLOT_COUNT + 1));
        // Destruction announced no state change.
        QCOMPARE(announcements, 0);
        m_server->release();
        QVERIFY(allDone(probes));
    }

    void poolReportsClientsStillLentAtQuit_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("lastState");
        // An ended exchange leaves no message and a last state of DONE. One cut off by quitting
        // ends CANCELLED. The two lent clients give two messages, and -1 because that probe never
        // started.
        QTest::newRow("idle") << "idle" << 0 << int(T::STATE_DONE);
        QTest::newRow("exchanging") << "exchanging" << 0 << int(T::STATE_CANCELLED);
        QTest::newRow("two clients lent") << "lent" << 2 << -1;
    }

    void poolReportsClientsStillLentAtQuit()
    {
        QFETCH(QString, situation);
        QFETCH(int, messages);
        QFETCH(int, lastState);
        // Runs the poolAtQuit scenario in a separate process with the situation as its argument.
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("poolAtQuit"), {situation});
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        // Counts exact copies of the pool's message, newline included: two when two clients were
        // never returned.
        QCOMPARE(result.errors.count("CHttpPool::destroySingleton some Http objects were not "
                                     "destroyed properly\n"),
                 messages);
        // The scenario's output is shown if its last-state line is missing.
        QVERIFY2(result.output.contains("last state " + QByteArray::number(lastState)),
                 result.output.constData());
    }
};

// Provides main() for the TestHttpTransaction test class.
MELODARA_TEST_MAIN(TestHttpTransaction)
#include "tst_httptransaction.moc"
