// Every web-service call as it goes on the wire (request line, query encoding, the advert's own
// header), and how a request keeps the response of its last successful exchange (a refused,
// endless or failed answer leaves it in place).
#include "protocol/cgetadshttprequest.h"
#include "protocol/cgetalbumpicturehttprequest.h"
#include "protocol/cgetlyrichttprequest.h"
#include "protocol/csearchlocationbyiphttprequest.h"
#include "protocol/csearchlocationshttprequest.h"
#include "protocol/csearchlyricshttprequest.h"
#include "protocol/csearchmapmarkershttprequest.h"
#include "protocol/csearchshoutcastradiogenrehttprequest.h"
#include "protocol/csearchshoutcastradiostationshttprequest.h"
#include "protocol/csearchytbvideohttprequest.h"
#include "protocol/cservicehosts.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QRegularExpression>

#include <functional>
#include <memory>

using namespace Orvik;

namespace {

using RequestMaker = std::function<std::unique_ptr<CHttpTransaction>()>;

// Wraps a preparation step for one request class into a factory that returns the shared
// transaction base, so requests of different classes can sit in one table. Each call of the
// returned lambda builds and prepares a fresh request, so no state carries over from one test row
// to the next.
template <class Request>
RequestMaker make(std::function<void(Request&)> prepare)
{
    // The preparation function is captured by value, so the factory stays usable after make
    // returns, even when it was given a temporary lambda.
    return [prepare] {
        auto request = std::make_unique<Request>();
        prepare(*request);
        return std::unique_ptr<CHttpTransaction>(std::move(request));
    };
}

// One row of the wire table. name labels the QTest row, makeRequest builds a prepared request, and
// target is the exact path and query expected between "GET " and " HTTP/1.1".
struct WireCase
{
    const char* name;
    RequestMaker makeRequest;
    const char* target;
};

// Built once, on first use, as a function-local static. The data function and the test function
// therefore index the same list by position.
const QList<WireCase>& wireCases()
{
    static const QList<WireCase> cases = {
        {"timed lyric",
         make<CGetLyricHttpRequest>([](auto& r) { r.prepare("AC/DC", "Rock & Roll", "", ""); }),
         "/melodara/services/getLyricXML_3?artist=AC%2FDC&title=Rock%20%26%20Roll&album=&lang="},
        {"album picture",
         make<CGetAlbumPictureHttpRequest>(
             [](auto& r) { r.prepare(QStringLiteral("Björk"), "Post", QStringLiteral("Jóga"), 3); }),
         "/melodara/services/getAlbumArt?artist=Bj%C3%B6rk&album=Post&title=J%C3%B3ga&size=3"},
        {"lyrics by phrase",
         make<CSearchLyricsHttpRequest>([](auto& r) { r.prepare(QStringLiteral("love me"), 0, 20); }),
         "/melodara/services/lyric_search.php?q=love%20me&start=0&limit=20"},
        {"lyrics by artist and title",
         make<CSearchLyricsHttpRequest>([](auto& r) { r.prepare("AC/DC", "T.N.T. 100%", 2, 20); }),
         "/melodara/services/muze_music_search?type=songs&artist=AC%2FDC&title=T.N.T.%20100%25"
         "&start=2&limit=20"},
        {"lyrics page built again",
         make<CSearchLyricsHttpRequest>([](auto& r) {
             // The row shows that buildUrl with a new start and limit replaces only the paging
             // part and keeps the phrase from prepare, so start=3 goes out.
             r.prepare(QStringLiteral("a#b"), 0, 20);
             r.buildUrl(3, 20);
         }),
         "/melodara/services/lyric_search.php?q=a%23b&start=3&limit=20"},
        {"videos",
         make<CSearchYtbVideoHttpRequest>([](auto& r) { r.prepare("Queen", "", 5, 20); }),
         "/melodara/services/getYouTubeVideoXML?artist=Queen&title=&max=20&conn=1&youtube=false"},
        {"places",
         make<CSearchLocationsHttpRequest>(
             [](auto& r) { r.prepare(QStringLiteral("Saint-Étienne & Co #1")); }),
         "/melodara/services/getLocationsXML?location=Saint-%C3%89tienne%20%26%20Co%20%231"},
        {"position of the network address", make<CSearchLocationByIpHttpRequest>([](auto&) {}),
         "/melodara/services/getLocationInfoXML.php?ip=&lat=&lng=&device="},
        {"map markers near a place",
         make<CSearchMapMarkersHttpRequest>([](auto& r) { r.prepare(40.71648, -73.97568, 10, 50); }),
         "/melodara/services/getLocal?artist=&title=&lat=40.7165&long=-73.9757&radius=10&max=50"
         "&device="},
        {"map markers of a song",
         make<CSearchMapMarkersHttpRequest>([](auto& r) {
             // This overload takes artist and title before the position. The expected target shows
             // the coordinates rounded on the wire: 34.020795 goes out as 34.0208, and 5 as plain
             // 5.
             r.prepare("Simon & Garfunkel", "The Boxer", 34.020795, 5, 100, 20);
         }),
         "/melodara/services/getLocal?artist=Simon%20%26%20Garfunkel&title=The%20Boxer"
         "&lat=34.0208&long=5&radius=100&max=20&device="},
        {"top genres",
         make<CSearchShoutcastRadioGenreHttpRequest>([](auto& r) { r.prepareTopGenres(); }),
         "/melodara/services/shoutcast/getTopGenresXML"},
        {"all genres",
         make<CSearchShoutcastRadioGenreHttpRequest>([](auto& r) { r.prepareAllGenres(); }),
         "/sbin/newxml.phtml"},
        {"top stations",
         make<CSearchShoutcastRadioStationsHttpRequest>([](auto& r) { r.prepareTop500(); }),
         "/sbin/newxml.phtml?genre=Top500"},
        {"stations of a genre",
         make<CSearchShoutcastRadioStationsHttpRequest>([](auto& r) { r.prepareByGenre("Hip Hop"); }),
         "/sbin/newxml.phtml?genre=Hip%20Hop"},
        {"station search",
         make<CSearchShoutcastRadioStationsHttpRequest>(
             [](auto& r) { r.prepareSearch(QStringLiteral("rock & roll é")); }),
         "/sbin/newxml.phtml?search=rock%20%26%20roll%20%C3%A9"},
    };
    return cases;
}

// Starts the request and then spins the event loop until the request reports STATE_DONE. Returns
// false if start refuses or if QTest::qWaitFor times out. Reaching STATE_DONE does not mean the
// exchange succeeded, so callers check getError and the response themselves.
bool runToEnd(CHttpTransaction& request)
{
    if (request.start() != CHttpTransaction::RESULT_OK)
        return false;
    return QTest::qWaitFor([&request] { return request.getState() == CHttpTransaction::STATE_DONE; });
}

// A valid album-picture answer holding only a large image address. It is used both for a
// successful exchange and for a 404 whose body must be ignored.
const QByteArray PICTURES = "<albumArt><largeImageUrl>http://x/large.png</largeImageUrl></albumArt>";

} // namespace

class TestRequests : public QObject
{
    Q_OBJECT

private:
    // A new fixture server is made for every test function through init and cleanup, so recorded
    // requests and queued answers never leak from one test into the next.
    std::unique_ptr<Test::HttpFixtureServer> m_server;
    QByteArray m_host;

private slots:
    void init()
    {
        m_server = std::make_unique<Test::HttpFixtureServer>();
        m_host = "127.0.0.1:" + QByteArray::number(m_server->port());
        // Both service hosts point at the fixture, because the wire table mixes paths of the
        // lyrics service with the radio paths under /sbin.
        CServiceHosts::setLyricsHost(QString::fromLatin1(m_host));
        CServiceHosts::setRadioHost(QString::fromLatin1(m_host));
    }

    // The hosts keep pointing at the closed server's port until the next init sets them again.
    void cleanup() { m_server.reset(); }

    // Rows carry only the table index, so the column is a plain int rather than a WireCase.
    void callsGoOutExactly_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < wireCases().size(); ++index)
            QTest::newRow(wireCases().at(index).name) << index;
    }

    // Each call must reach the server as exactly one request. Its request line is compared byte
    // for byte, including the escapes seen in the table: "/" becomes %2F, "&" becomes %26, "#"
    // becomes %23, "%" becomes %25, and non-ASCII letters go out as percent-encoded UTF-8.
    void callsGoOutExactly()
    {
        QFETCH(int, index);
        const WireCase& call = wireCases().at(index);
        std::unique_ptr<CHttpTransaction> request = call.makeRequest();
        QVERIFY(runToEnd(*request));
        QCOMPARE(m_server->requests().size(), 1);
        const Test::HttpRequestRecord& sent = m_server->requests().first();
        QCOMPARE(sent.requestLine, "GET " + QByteArray(call.target) + " HTTP/1.1");
        QCOMPARE(sent.header("Host"), m_host);
    }

    // The advert path gets a fixed answer holding one ad whose text is "Hi", so the test checks
    // both the sent request and the parsed result.
    void advertCarriesItsOwnHeader()
    {
        CGetAdsHttpRequest request;
        m_server->setAnswer("/melodara/services/adServiceXML",
                            Test::HttpAnswer(200, "<ads><ad ad_provider=\"p\"><text>Hi</text></ad></ads>"));
        QVERIFY(runToEnd(request));
        const Test::HttpRequestRecord& sent = m_server->requests().first();
        // In the query, device is fixed at 8181, num at 1, and adStyle and email go out empty.
        QCOMPARE(sent.requestLine,
                 QByteArray("GET /melodara/services/adServiceXML?num=1&adStyle=&email=&device=8181 HTTP/1.1"));
        // Only the first three header lines are compared, and in order. Host, Connection and the
        // advert's own User-Agent must lead; any later lines are not checked.
        QCOMPARE(sent.headerLines.mid(0, 3),
                 (QList<QByteArray>{"Host: " + m_host, "Connection: Keep-Alive",
                                    "User-Agent: Mozilla/5.0 (X11; U; Linux armv71; en-US; "
                                    "rv:1.9.2a1pre) Gecko/20090928 Firefox/3.5 Maemo Browser "
                                    "1.4.1.15 RX-51 N900"}));
        QCOMPARE(request.getError(), int(CHttpTransaction::ERR_NOERROR));
        QCOMPARE(request.getResponse()->getItems().size(), 1);
        QCOMPARE(request.getResponse()->getItems().first().text, QStringLiteral("Hi"));
    }

    // One request object goes through five exchanges in turn: good, good, malformed, endless and
    // 404. The response survives every exchange that fails.
    void requestKeepsItsLastGoodResponse()
    {
        CGetAlbumPictureHttpRequest request;
        request.prepare("a", "b", "c", 3);
        m_server->enqueue(Test::HttpAnswer(200, PICTURES));
        QVERIFY(runToEnd(request));
        // The QPointer watches the response object, so the test can see when the request deletes
        // it.
        QPointer<CGetAlbumPictureHttpResponse> first = request.getResponse();
        QVERIFY(first);
        QCOMPARE(first->getLargeImageUrl(), QStringLiteral("http://x/large.png"));

        m_server->enqueue(Test::HttpAnswer(200, "<albumArt><smallImageUrl>s</smallImageUrl></albumArt>"));
        QVERIFY(runToEnd(request));
        // A second successful exchange deletes the first response and installs a new one, so the
        // guarded pointer has become null.
        QVERIFY(first.isNull());
        QPointer<CGetAlbumPictureHttpResponse> second = request.getResponse();
        QCOMPARE(second->getSmallImageUrl(), QStringLiteral("s"));

        // A malformed body fails parsing with ERR_PROCESSRESPONSE. The second response stays in
        // place, while getData holds the raw body of this failed exchange.
        m_server->enqueue(Test::HttpAnswer(200, "<albumArt><broken"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^CXmlHttpResponse::fatalError: "));
        QVERIFY(runToEnd(request));
        QCOMPARE(request.getError(), int(CHttpTransaction::ERR_PROCESSRESPONSE));
        QCOMPARE(request.getResponse(), second.data());
        QCOMPARE(request.getData(), QByteArray("<albumArt><broken"));

        // An endless body is refused once it passes 4194304 bytes, with ERR_ABORTED. The received
        // data is emptied and the second response is kept.
        m_server->enqueue(Test::HttpAnswer().withGeneratedBody(Test::HttpAnswer::ENDLESS));
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^CHttpTransaction::onHttpDone answer refused: "
                                                "its body is longer than 4194304 bytes$"));
        QVERIFY(runToEnd(request));
        QCOMPARE(request.getError(), int(CHttpTransaction::ERR_ABORTED));
        QCOMPARE(request.getResponse(), second.data());
        QCOMPARE(request.getData(), QByteArray());

        // A 404 is refused at the header stage even though its body is a valid answer, so that
        // body never replaces the second response.
        m_server->enqueue(Test::HttpAnswer(404, PICTURES));
        QTest::ignoreMessage(QtCriticalMsg, "CHttpTransaction::onHeaderReceived code: 404");
        QVERIFY(runToEnd(request));
        QCOMPARE(request.getError(), int(CHttpTransaction::ERR_ABORTED));
        QCOMPARE(request.getResponse(), second.data());

        // deleteResponse destroys the object itself, as the null QPointer shows, and leaves
        // getResponse returning null.
        request.deleteResponse();
        QVERIFY(second.isNull());
        QVERIFY(!request.getResponse());
    }

    // The lyrics host is set to a name that is not a valid address before preparing.
    void refusedAddressKeepsTheLastOne()
    {
        CServiceHosts::setLyricsHost(QStringLiteral("bad host name"));
        CGetLyricHttpRequest request;
        QVERIFY(request.prepare("a", "b", "c", ""));
        // start refuses the invalid host with RESULT_INVALID before anything is sent, so the
        // server records nothing for this attempt.
        QCOMPARE(request.start(), int(CHttpTransaction::RESULT_INVALID));
        CServiceHosts::setLyricsHost(QString::fromLatin1(m_host));
        // Once the host is valid again, preparing with the same arguments returns false. The run
        // still goes out and becomes the server's first recorded request.
        QVERIFY(!request.prepare("a", "b", "c", ""));
        QVERIFY(runToEnd(request));
        // Preparing new arguments under a refused host returns true, yet the run still succeeds.
        // The second recorded target equals the first, so the address built under the bad host did
        // not replace the last usable one.
        CServiceHosts::setLyricsHost(QStringLiteral("bad host name"));
        QVERIFY(request.prepare("x", "y", "z", ""));
        QVERIFY(runToEnd(request));
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_server->requests().at(1).target(), m_server->requests().at(0).target());
    }
};

MELODARA_TEST_MAIN(TestRequests)
#include "tst_requests.moc"
