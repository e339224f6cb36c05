// The radio pages: the radio and SHOUTcast menus and what each row opens or plays, the genre and
// station lists fetched from the fixture server with the busy indicator up meanwhile, the play
// list that a tapped station sends, the texts of empty and failed lists, the station search's
// input, and the road from the local radio directory to a station's playlist.
#include "app/cradiotab.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cradiomenupage.h"
#include "pages/cradiostationslistpage.h"
#include "pages/cshoutcastmenupage.h"
#include "pages/ctextpopuppage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/localserver.h"
#include "tests/support/rendering.h"
#include "tests/support/tap.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdlistview.h"
#include "ui/cmdpushbutton.h"
#include "ui/uiresources.h"

#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>

#include <memory>

using namespace Orvik;
using Test::renderOver;
using Test::UNDERLAY;

namespace {

// init resizes each freshly built tab to this before showing it, so every list view rendered in a
// test has the size this gives it.
const QSize TAB_SIZE(800, 424);
// The number of stations stationList builds for the most popular stations answer; a tapped station
// must send a play list holding all of them.
const int STATION_COUNT = 20;
// Station index i gets id FIRST_STATION_ID + i, so index 2 has id 9003 and its tune-in address
// ends in "?id=9003".
const int FIRST_STATION_ID = 9001;
// Bound for each wait in the local directory test, both for the list to fill and for each direct
// fetch to finish.
const int LOCAL_SERVER_WAIT_MS = 10000;
// Long enough for a request that must not come to have arrived.
const int QUIET_MS = 300;
// isBusy paints this over UNDERLAY to predict the colour of a dimmed list's corner pixel.
const QColor BUSY_DIMMING(0, 0, 0, 150);

// The help video's address is webPlayerUrl of this path: the help video test compares against it
// and the local directory test fetches it.
const char HELP_VIDEO_PATH[] = "/watch?v=vd-snow-radio";
// The popup's label must show exactly this when the trimmed search text has fewer than three
// symbols: "Ab" and "   x  " are refused, "a b" is sent.
const char TOO_SHORT[] = "Please enter at least three symbols";
const char NO_STATIONS[] = "No Stations Found";
const char NO_GENRES[] = "No Genres Found";

// Row indices of the SHOUTcast menu in the order radioTabOpensWithTheRadioMenu checks, passed
// straight to tapRow, so the order must match the menu.
enum ShoutcastRow
{
    HELP_VIDEO,
    TOP_STATIONS,
    TOP_GENRES,
    ALL_GENRES,
    SEARCH_STATIONS
};

// Each name becomes one genre element, HTML-escaped so quotes or ampersands stay inside the
// attribute; an empty list gives "<genrelist></genrelist>".
QByteArray genreList(const QStringList& names)
{
    QByteArray xml = "<genrelist>";
    for (const QString& name : names)
        xml += "<genre name=\"" + name.toHtmlEscaped().toUtf8() + "\"/>";
    return xml + "</genrelist>";
}

// Shared by the XML builder and the play list checks, so index 2 is "Station 2" on both sides.
QString stationName(int index)
{
    return QStringLiteral("Station %1").arg(index);
}

// Name, id and lc of each station follow from its index: index 0 has id 9001 and lc 100, index 19
// has id 9020 and lc 81.
QByteArray stationList(int count)
{
    QByteArray xml = "<stationlist><tunein base=\"/sbin/tunein-station.pls\"/>";
    for (int index = 0; index < count; ++index)
        xml += QStringLiteral("<station name=\"%1\" id=\"%2\" br=\"128\" genre=\"Jazz\" ct=\"Band - Song\" "
                              "lc=\"%3\"/>")
                   .arg(stationName(index))
                   .arg(FIRST_STATION_ID + index)
                   .arg(100 - index)
                   .toUtf8();
    return xml + "</stationlist>";
}

// A busy list dims all of its area; the bottom right corner holds no row and no text.
bool isBusy(CMDListView* pView)
{
    // A one-pixel image holding the expected busy colour: UNDERLAY with BUSY_DIMMING painted over
    // it.
    QImage dimmed(1, 1, QImage::Format_ARGB32);
    dimmed.fill(UNDERLAY);
    QPainter(&dimmed).fillRect(dimmed.rect(), BUSY_DIMMING);
    const QImage shown = renderOver(*pView);
    // The pixels must be exactly equal, so any other dimming colour or underlay makes the list
    // read as not busy.
    return shown.pixel(shown.width() - 1, shown.height() - 1) == dimmed.pixel(0, 0);
}

// What an empty list of that size shows with that empty text (none: an empty area).
QImage emptyListShowing(const QString& text, QSize size)
{
    // A fresh view with the given empty text and the same size, so comparing whole renderings
    // checks the empty text shown and nothing else.
    CMDListView reference(text);
    reference.resize(size);
    return renderOver(reference);
}

// One handleUrl emission as init's listener records it, the address kept as a string for
// comparison.
struct BusMessage
{
    QString url;
    QVariant data;
};

} // namespace

// Each test gets its own fixture server, bus listener and tab from init; cleanup destroys the tab
// first, then the listener, then the server.
class TestRadioPages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Test::HttpFixtureServer> m_pServer;
    std::unique_ptr<CRadioTab> m_pTab;
    // Context object of the dispatcher connection: resetting it breaks the connection, so the
    // long-lived dispatcher stops appending to m_bus after a test ends.
    std::unique_ptr<QObject> m_pBusListener;
    QList<BusMessage> m_bus;

    // All three service hosts go to one host and port, so every request lands on one server; init
    // uses the fixture, the local directory test the local server.
    void pointHostsAt(const QString& hostAndPort)
    {
        CServiceHosts::setLyricsHost(hostAndPort);
        CServiceHosts::setRadioHost(hostAndPort);
        CServiceHosts::setWebPlayerHost(hostAndPort);
    }

    QString fixtureHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_pServer->port()); }

    // After each tap this is the newest page pushed onto the tab.
    CPage* top() const { return m_pTab->currentPage(); }

    template <class View>
    View* topView() const
    {
        // Returns the first child of that type under the current page, or null when there is none,
        // which is how the search row's absence is checked.
        return top()->findChild<View*>();
    }

    void openShoutcastMenu()
    {
        // A failing QVERIFY here returns only from this helper, so callers go on and fail at their
        // own later checks.
        Test::tapRow(topView<QListWidget>(), 0);
        QVERIFY(qobject_cast<CShoutcastMenuPage*>(top()));
    }

    // Opens the SHOUTcast menu and taps one of its rows.
    void openFromShoutcastMenu(int row)
    {
        openShoutcastMenu();
        Test::tapRow(topView<QListWidget>(), row);
    }

    // Types the text into the search row and taps "Search", or presses Return in the field.
    void search(const QString& text, bool pressReturn = false)
    {
        // keyClicks appends to whatever the field already holds.
        QTest::keyClicks(topView<CMDLineEdit>(), text);
        if (pressReturn)
            QTest::keyClick(topView<CMDLineEdit>(), Qt::Key_Return);
        else
            QTest::mouseClick(topView<CMDPushButton>(), Qt::LeftButton);
    }

    // Waits for at least one request and gives the target of the last one received, or an empty
    // string if none came in time.
    QString onlyRequest() const
    {
        if (!m_pServer->waitForRequests(1))
            return QString();
        return QString::fromUtf8(m_pServer->requests().constLast().target());
    }

    // Only shows that nothing arrived within QUIET_MS of running the event loop.
    bool noRequestComes() const
    {
        Test::runEventLoop(QUIET_MS);
        return m_pServer->requests().isEmpty();
    }

    // Anything but exactly one bus message to that address yields a default CPlayList, so a wrong
    // count shows up in the item comparisons that follow.
    CPlayList onlyPlayList(const QString& url) const
    {
        if (m_bus.size() != 1 || m_bus.first().url != url)
            return CPlayList();
        return m_bus.first().data.value<CPlayList>();
    }

private slots:
    void initTestCase()
    {
        // Runs once before any test, so every page built later has the UI resources loaded.
        initUiResources();
    }

    void init()
    {
        // A new server per test keeps queued answers and recorded requests from carrying over.
        m_pServer = std::make_unique<Test::HttpFixtureServer>();
        // The hosts are set before the tab is built, so each request the tab makes reaches this
        // test's server.
        pointHostsAt(fixtureHost());
        m_bus.clear();
        m_pBusListener = std::make_unique<QObject>();
        connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, m_pBusListener.get(),
                [this](const QUrl& url, const QVariant& data) { m_bus.append({url.toString(), data}); });
        m_pTab = std::make_unique<CRadioTab>(nullptr);
        m_pTab->resize(TAB_SIZE);
        // Shown, so that taps and rendering act on a visible widget.
        m_pTab->show();
    }

    void cleanup()
    {
        // The tab goes first, while the listener and the server it may still talk to exist.
        m_pTab.reset();
        m_pBusListener.reset();
        m_pServer.reset();
    }

    void radioTabOpensWithTheRadioMenu()
    {
        QVERIFY(qobject_cast<CRadioMenuPage*>(top()));
        QCOMPARE(top()->title(), QStringLiteral("Internet Radio"));
        QVERIFY(top()->titleIcon().isNull());
        QListWidget* pMenu = topView<QListWidget>();
        QCOMPARE(pMenu->count(), 1);
        QCOMPARE(pMenu->item(0)->text(), QStringLiteral("SHOUTcast Radio"));

        openShoutcastMenu();
        QCOMPARE(top()->title(), QStringLiteral("SHOUTcast Radio"));
        // SHOUTcast pages carry a 180 x 40 title icon, where the radio menu has none.
        QCOMPARE(top()->titleIcon().size(), QSize(180, 40));
        pMenu = topView<QListWidget>();
        QStringList rows;
        for (int row = 0; row < pMenu->count(); ++row)
            rows << pMenu->item(row)->text();
        QCOMPARE(rows, (QStringList{"SHOUTcast Help Video", "Most Popular Stations", "Top Genres",
                                    "All Genres", "Search Stations"}));
        QVERIFY(m_bus.isEmpty());
    }

    void shoutcastRowsOpenTheirLists_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("searchRow");
        QTest::addColumn<QString>("request");
        QTest::newRow("most popular stations") << int(TOP_STATIONS) << "Radio Stations" << false
                                               << "/sbin/newxml.phtml?genre=Top500";
        QTest::newRow("top genres") << int(TOP_GENRES) << "Radio Genres" << false
                                    << "/melodara/services/shoutcast/getTopGenresXML";
        QTest::newRow("all genres") << int(ALL_GENRES) << "Radio Genres" << false << "/sbin/newxml.phtml";
        // An empty request means no request is expected before a search is typed.
        QTest::newRow("search stations") << int(SEARCH_STATIONS) << "Radio Stations" << true << QString();
    }

    void shoutcastRowsOpenTheirLists()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(bool, searchRow);
        QFETCH(QString, request);
        openFromShoutcastMenu(row);
        // Three pages stacked: the radio menu, the SHOUTcast menu and the opened list.
        QCOMPARE(m_pTab->count(), 3);
        QCOMPARE(top()->title(), title);
        QCOMPARE(top()->titleIcon().size(), QSize(180, 40));
        QCOMPARE(topView<CMDLineEdit>() != nullptr, searchRow);
        if (request.isEmpty())
            QVERIFY(noRequestComes());
        else
            QCOMPARE(onlyRequest(), request);
        QVERIFY(m_bus.isEmpty());
    }

    void helpVideoRowPlaysTheHelpVideo()
    {
        openFromShoutcastMenu(HELP_VIDEO);
        // The help video goes out on the bus as a one-item play list while the SHOUTcast menu
        // stays on top.
        const CPlayList list = onlyPlayList(QStringLiteral("mediaplayer://playvideo"));
        QCOMPARE(list.items().size(), 1);
        QCOMPARE(list.current(), 0);
        const CMediaInfo& video = list.items().first();
        QCOMPARE(video.artist(), QStringLiteral("Melodara"));
        QVERIFY(!video.title().isEmpty());
        QCOMPARE(video.url(), CServiceHosts::webPlayerUrl(QLatin1String(HELP_VIDEO_PATH)));
        QVERIFY(qobject_cast<CShoutcastMenuPage*>(top()));
        QVERIFY(noRequestComes());
    }

    void listsAreBusyWhileFetched_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("rows");
        const QByteArray genres = genreList({"Jazz", "Rock", "Hip Hop"});
        QTest::newRow("most popular stations") << int(TOP_STATIONS) << stationList(STATION_COUNT)
                                               << STATION_COUNT;
        QTest::newRow("top genres") << int(TOP_GENRES) << genres << 3;
        QTest::newRow("all genres") << int(ALL_GENRES) << genres << 3;
    }

    void listsAreBusyWhileFetched()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, answer);
        QFETCH(int, rows);
        // A held answer stays back until release, so the list can be seen busy while its request
        // is open.
        m_pServer->enqueue(Test::HttpAnswer(200, answer).held());
        openFromShoutcastMenu(row);
        // The request must have arrived before busy is checked, or the check could come before
        // fetching starts.
        QVERIFY(m_pServer->waitForRequests(1));
        auto* pView = topView<CMDListView>();
        QVERIFY(isBusy(pView));
        m_pServer->release();
        // Polls until the answer is parsed; only then must the dimming be gone.
        QTRY_COMPARE(pView->model()->rowCount(), rows);
        QVERIFY(!isBusy(pView));
    }

    void genreTapOpensItsStations()
    {
        m_pServer->enqueue(Test::HttpAnswer(200, genreList({"Jazz", "Classic Rock"})));
        openFromShoutcastMenu(TOP_GENRES);
        auto* pGenres = topView<CMDListView>();
        QTRY_COMPARE(pGenres->model()->rowCount(), 2);

        // Queued held before the tap, so the station list is caught busy.
        m_pServer->enqueue(Test::HttpAnswer(200, stationList(2)).held());
        Test::tapRow(pGenres, 1);
        QCOMPARE(top()->title(), QStringLiteral("Radio Stations"));
        QVERIFY(!topView<CMDLineEdit>());
        // Two requests in all: the genres, then the tapped genre's stations.
        QVERIFY(m_pServer->waitForRequests(2));
        // The space in "Classic Rock" is sent percent-encoded.
        QCOMPARE(m_pServer->requests().at(1).target(), QByteArray("/sbin/newxml.phtml?genre=Classic%20Rock"));
        auto* pStations = topView<CMDListView>();
        QVERIFY(isBusy(pStations));
        m_pServer->release();
        QTRY_COMPARE(pStations->model()->rowCount(), 2);
        QVERIFY(!isBusy(pStations));
    }

    void stationTapPlaysTheWholeList()
    {
        m_pServer->enqueue(Test::HttpAnswer(200, stationList(STATION_COUNT)));
        openFromShoutcastMenu(TOP_STATIONS);
        auto* pView = topView<CMDListView>();
        QTRY_COMPARE(pView->model()->rowCount(), STATION_COUNT);
        // Tapping the third row sends the whole list with current set to 2, not a single station.
        Test::tapRow(pView, 2);

        const CPlayList list = onlyPlayList(QStringLiteral("mediaplayer://playradio"));
        QCOMPARE(list.items().size(), STATION_COUNT);
        QCOMPARE(list.current(), 2);
        for (int index = 0; index < STATION_COUNT; ++index) {
            const CMediaInfo& station = list.items().at(index);
            QCOMPARE(station.url(), QStringLiteral("http://%1/sbin/tunein-station.pls?id=%2")
                                        .arg(fixtureHost())
                                        .arg(FIRST_STATION_ID + index));
            QCOMPARE(station.stationName(), stationName(index));
            QVERIFY(station.title().isEmpty() && station.artist().isEmpty() && station.album().isEmpty());
        }
    }

    void emptyOrFailedListsSayNothingWasFound_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("no stations") << int(TOP_STATIONS) << 200 << QByteArray("<stationlist/>") << NO_STATIONS;
        QTest::newRow("stations failed") << int(TOP_STATIONS) << 500 << QByteArray() << NO_STATIONS;
        QTest::newRow("no genres") << int(TOP_GENRES) << 200 << QByteArray("<genrelist/>") << NO_GENRES;
        QTest::newRow("genres failed") << int(ALL_GENRES) << 500 << QByteArray() << NO_GENRES;
    }

    void emptyOrFailedListsSayNothingWasFound()
    {
        QFETCH(int, row);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        // For a status of 500 the transaction logs a critical message naming 500; it is declared
        // as expected so the test does not fail on it.
        if (status != 200)
            QTest::ignoreMessage(QtCriticalMsg,
                                 qPrintable(QStringLiteral("CHttpTransaction::onHeaderReceived code: %1").arg(status)));
        m_pServer->enqueue(Test::HttpAnswer(status, answer));
        openFromShoutcastMenu(row);
        auto* pView = topView<CMDListView>();
        QVERIFY(m_pServer->waitForRequests(1));
        // Waits until the dimming is gone, then compares the whole rendering with a reference list
        // showing the expected empty text.
        QTRY_VERIFY(!isBusy(pView));
        QCOMPARE(pView->model()->rowCount(), 0);
        QCOMPARE(renderOver(*pView), emptyListShowing(text, pView->size()));
    }

    void searchTakesTheTypedWordsInLowerCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");
        QTest::addColumn<QString>("request");
        // The typed text is trimmed, inner blanks collapse to one encoded space and letters are
        // lowered, as the later rows show.
        QTest::newRow("capitalised word between blanks") << "  Jazz  " << false << "/sbin/newxml.phtml?search=jazz";
        QTest::newRow("blanks inside collapse") << "Smooth \t  JAZZ" << false << "/sbin/newxml.phtml?search=smooth%20jazz";
        QTest::newRow("three symbols") << "a b" << false << "/sbin/newxml.phtml?search=a%20b";
        QTest::newRow("Return in the field") << "Jazz" << true << "/sbin/newxml.phtml?search=jazz";
    }

    void searchTakesTheTypedWordsInLowerCase()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(QString, request);
        openFromShoutcastMenu(SEARCH_STATIONS);
        auto* pView = topView<CMDListView>();
        // No empty text before the first search.
        QCOMPARE(renderOver(*pView), emptyListShowing(QString(), pView->size()));

        // An empty station list, held so the busy state can be seen before the "No Stations Found"
        // text appears.
        m_pServer->enqueue(Test::HttpAnswer(200, "<stationlist/>").held());
        search(typed, pressReturn);
        QCOMPARE(onlyRequest(), request);
        QVERIFY(isBusy(pView));
        m_pServer->release();
        QTRY_VERIFY(!isBusy(pView));
        QCOMPARE(renderOver(*pView), emptyListShowing(QLatin1String(NO_STATIONS), pView->size()));
    }

    void tooShortSearchShowsAPopup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");
        QTest::newRow("two letters") << "Ab" << false;
        QTest::newRow("one letter between blanks") << "   x  " << false;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("two letters, Return in the field") << "Ab" << true;
    }

    void tooShortSearchShowsAPopup()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        openFromShoutcastMenu(SEARCH_STATIONS);
        auto* pStations = topView<CMDListView>();
        search(typed, pressReturn);
        // The popup page is pushed on top of the station list instead of sending a search.
        auto* pPopup = qobject_cast<CTextPopupPage*>(top());
        QVERIFY(pPopup);
        QCOMPARE(pPopup->popup()->findChild<CMDLabel*>()->text(), QLatin1String(TOO_SHORT));
        QVERIFY(noRequestComes());
        // The list still shows no empty text, since no search was done.
        QCOMPARE(renderOver(*pStations), emptyListShowing(QString(), pStations->size()));
    }

    void localDirectoryStationAnswersWithItsPlaylist()
    {
        Test::LocalServer server;
        QVERIFY(server.start());
        // Overrides the fixture host set in init, after the tab was built; the tests show the next
        // request reaching the local server.
        pointHostsAt(server.hostAndPort());
        openFromShoutcastMenu(TOP_STATIONS);
        auto* pView = topView<CMDListView>();
        // Rows arrive first, but the dimming may outlast them, so both waits are needed before
        // tapping.
        QVERIFY(Test::waitUntil([pView] { return pView->model()->rowCount() > 0; }, LOCAL_SERVER_WAIT_MS));
        QVERIFY(Test::waitUntil([pView] { return !isBusy(pView); }, LOCAL_SERVER_WAIT_MS));
        Test::tapRow(pView, 0);
        const CPlayList list = onlyPlayList(QStringLiteral("mediaplayer://playradio"));
        QCOMPARE(list.items().size(), pView->model()->rowCount());

        QNetworkAccessManager network;
        // Without this, a proxy taken from the environment could catch the loopback requests.
        network.setProxy(QNetworkProxy::NoProxy);
        const auto fetch = [&network](const QString& url) {
            // The reply is deleted when fetch returns, after its status and body have been read.
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
            Test::waitUntil([&reply] { return reply->isFinished(); }, LOCAL_SERVER_WAIT_MS);
            return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                  reply->readAll());
        };
        const auto playlist = fetch(list.items().first().url());
        QCOMPARE(playlist.first, 200);
        // The tune-in address must answer with a playlist whose entries start "File1=".
        QVERIFY(playlist.second.contains("File1="));
        // The help video is one of the local video service's videos.
        QCOMPARE(fetch(CServiceHosts::webPlayerUrl(QLatin1String(HELP_VIDEO_PATH))).first, 200);
        // The local server must stop cleanly for the test to pass.
        QVERIFY(server.stop());
    }
};

MELODARA_TEST_MAIN(TestRadioPages)
#include "tst_radiopages.moc"
