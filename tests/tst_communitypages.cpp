// The community tab's menus and what their rows open, the "Playing Near You" popup on the
// location engine, and the place search by name. tst_mappage checks the community map page.
#include "app/ccommunitytab.h"
#include "location/clocationengine.h"
#include "pages/clocationsearchpage.h"
#include "pages/clocationssearchlistview.h"
#include "pages/clocationssearchpage.h"
#include "pages/cmappage.h"
#include "pages/ctextpopuppage.h"
#include "platform/cgpstestdriver.h"
#include "tests/support/communityfixture.h"
#include "tests/support/finger.h"
#include "tests/support/showncommunitytab.h"
#include "tests/support/tap.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpopup.h"
#include "ui/cmdpushbutton.h"

#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QWebFrame>

using namespace Orvik;
using Test::HttpAnswer;
using ShownTab = Test::ShownCommunityTab;

namespace {

// The path of the place-search requests. Its query string is checked with lastQuery.
const QByteArray PLACES_PATH = "/melodara/services/getLocationsXML";
const QByteArray POSITION_PATH = "/melodara/services/getLocationInfoXML.php";
// The position answer each test starts with: latitude 25.09, longitude -0.125. These are the
// coordinates the Near You map must be centred on.
const QByteArray POSITION = "<location><latitude>25.09</latitude><longitude>-0.125</longitude></location>";

void tapPopup(CPage* pPage)
{
    // The QVERIFY returns from this void helper on failure, so the click is never sent to a null
    // popup.
    auto* pBox = pPage->findChild<CMDPopup*>();
    QVERIFY(pBox);
    QTest::mouseClick(pBox, Qt::LeftButton, {}, pBox->rect().center());
}

QString popupText(CPage* pPage)
{
    auto* pLabel = pPage->findChild<CMDLabel*>();
    // Gives an empty string when the page has no label.
    return pLabel ? pLabel->text() : QString();
}

int livingMapPages()
{
    int count = 0;
    // Counts map pages among every widget in the application, not just the tab's, so a second map
    // left alive anywhere is caught.
    for (QWidget* pWidget : QApplication::allWidgets())
        count += qobject_cast<CMapPage*>(pWidget) ? 1 : 0;
    return count;
}

// A view is busy when dropping its busy state changes what it shows.
bool isBusy(CMDListView* pView)
{
    // Compares a grab taken before and after clearing the busy state, then sets the state back to
    // what it was found to be. The view is left as it started.
    const QImage shown = pView->grab().toImage();
    pView->showProgress(false);
    const bool busy = pView->grab().toImage() != shown;
    pView->showProgress(busy);
    return busy;
}

// The empty-list text and the rows are the only white the list writes.
bool showsWhiteText(QWidget* pWidget)
{
    // Scans every pixel for pure white. A single one counts as text shown.
    const QImage image = pWidget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

} // namespace

class TestCommunityPages : public QObject, private Test::CommunityFixture
{
    Q_OBJECT

private:
    // A fixed clock starting at 1600000000 seconds UTC, so the test, not the wall clock, decides
    // how old a stored position is.
    QDateTime m_now = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);

private slots:
    void initTestCase()
    {
        // The location engine prepares its lookup for the service host when it is made.
        startServices();
        // The lambda reads m_now each time it is called, so moving m_now in init moves the
        // engine's time too.
        CLocationEngine::getInstance()->setClock([this] { return m_now; });
    }

    // Puts the real UTC clock back, so the singleton engine no longer calls into this object once
    // the tests are done.
    void cleanupTestCase() { CLocationEngine::getInstance()->setClock(&QDateTime::currentDateTimeUtc); }

    void init()
    {
        // Whatever position an earlier test found is old by now.
        m_now = m_now.addDays(1);
        // Every test starts with the satellite driver reset and the default answers restored.
        // Several tests replace these with held or failing answers.
        CGpsTestDriver::reset();
        m_server.setAnswer(MARKERS_PATH, HttpAnswer(200, NO_MARKERS));
        m_server.setAnswer(POSITION_PATH, HttpAnswer(200, POSITION));
    }

    void menusOpenTheirPages_data()
    {
        // The rows to tap in order, starting from the community menu.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("lyrics search") << QList<int>{0} << "Search in Melodara"
                                       << "Orvik::CLyricsSearchPage";
        QTest::newRow("music maps") << QList<int>{MAP_SELECT_ROW} << "Map select"
                                    << "Orvik::CMapSelectPage";
        QTest::newRow("a city") << QList<int>{MAP_SELECT_ROW, PARIS_ROW} << "Map"
                                << "Orvik::CMapPage";
        QTest::newRow("find location") << QList<int>{MAP_SELECT_ROW, FIND_LOCATION_ROW}
                                       << "Location search" << "Orvik::CLocationsSearchPage";
    }

    void menusOpenTheirPages()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, title);
        QFETCH(QString, pageClass);
        ShownTab shown;
        QCOMPARE(shown.tab.title(), QStringLiteral("Community"));
        for (int row : rows)
            shown.tapRow(row);
        // One page per tap plus the menu itself: for example, two taps for a city give 3 pages.
        QCOMPARE(shown.tab.count(), rows.size() + 1);
        // The class name includes its namespace, as the metaObject reports it.
        QCOMPARE(QString::fromLatin1(shown.current()->metaObject()->className()), pageClass);
        QCOMPARE(shown.tab.title(), title);
    }

    void mapSelectionOffersNearYouCitiesAndSearch()
    {
        ShownTab shown;
        shown.openMapSelect();
        auto* pList = shown.current()->findChild<QListWidget*>();
        QStringList rows;
        for (int row = 0; row < pList->count(); ++row)
            rows << pList->item(row)->text();
        QCOMPARE(rows, QStringList({"Playing Near You", "Playing In USA/Los Angeles",
                                    "Playing In Taiwan/Taipei City", "Playing In USA/New York City",
                                    "Playing In France/Paris", "Playing In Russia/Moscow",
                                    "Playing In China/Beijing", "Playing In Mexico/Mexico City",
                                    "Find location..."}));
    }

    // At 800 x 480 the last row of the map selection is partly below the page: a drag brings it
    // into sight and a tap opens it.
    void findLocationIsReachedByADrag()
    {
        ShownTab shown;
        shown.openMapSelect();
        auto* pList = shown.current()->findChild<QListWidget*>();
        QWidget* pViewport = pList->viewport();
        const QModelIndex findLocation = pList->model()->index(FIND_LOCATION_ROW, 0);
        // Precondition: before the drag, the last row is not fully inside the viewport.
        QVERIFY(!pViewport->rect().contains(pList->visualRect(findLocation)));

        // Starts 20 pixels above the bottom and drags up by half the viewport height.
        const QPoint start(pViewport->width() / 2, pViewport->height() - 20);
        Test::Finger::drag(pViewport, start, start - QPoint(0, pViewport->height() / 2),
                           Test::Finger::Lift::AFTER_REST);
        QVERIFY(Test::Finger::waitUntilAtRest(pViewport));
        const QRect row = pList->visualRect(findLocation);
        // At rest, the whole row must be visible, so the tap below hits it and opens the search
        // page.
        QVERIFY(pViewport->rect().contains(row));
        Test::Finger::tap(pViewport, row.center());
        QVERIFY(shown.currentAs<CLocationsSearchPage>());
    }

    // Six significant digits reach the page; a second tap after Back opens a fresh page.
    void citiesOpenTheMapCentredThere_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // "written" is the text in the map page's HTML, rounded to six significant digits:
        // 34.020795 becomes 34.0208 and -118.232117 becomes -118.232. The full values are checked
        // against the map's centre.
        QTest::newRow("Los Angeles") << 1 << "new GLatLng(34.0208, -118.232)" << 34.020795
                                     << -118.232117;
        QTest::newRow("Paris") << PARIS_ROW << "new GLatLng(48.8517, 2.34872)" << 48.85169 << 2.34872;
    }

    void citiesOpenTheMapCentredThere()
    {
        QFETCH(int, row);
        QFETCH(QString, written);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        ShownTab shown;
        shown.openMapSelect();
        // A QPointer turns null once the page is deleted, which shows whether Back destroyed the
        // first map.
        QPointer<CMapPage> first;
        for (int tap = 0; tap < 2; ++tap) {
            // On the second round Back is tapped first, and the old map must already be gone
            // before the same row opens a new one.
            if (first)
                shown.tab.back();
            QVERIFY(first.isNull());
            shown.tapRow(row);
            auto* pMap = shown.currentAs<CMapPage>();
            QVERIFY(pMap);
            QVERIFY(waitForMap(pMap));
            QVERIFY(frameOf(pMap)->toHtml().contains(written));
            QVERIFY(isCentredOn(pMap, latitude, longitude));
            first = pMap;
        }
    }

    // The popup stays up at least 3 s, and no longer than the position takes.
    void nearYouOpensTheMapAtThePosition_data()
    {
        QTest::addColumn<bool>("positionFirst");
        QTest::newRow("position within the minimum time") << true;
        QTest::newRow("position after the minimum time") << false;
    }

    void nearYouOpensTheMapAtThePosition()
    {
        QFETCH(bool, positionFirst);
        ShownTab shown;
        shown.openMapSelect();
        // A held answer is kept back until release, so the position arrives after the minimum
        // display time.
        if (!positionFirst)
            m_server.setAnswer(POSITION_PATH, HttpAnswer(200, POSITION).held());
        // Takes the current request count as a baseline, so the wait below is for exactly one new
        // lookup.
        const int lookups = requestsTo(POSITION_PATH).size();
        shown.tapRow(NEAR_YOU_ROW);
        QPointer<CLocationSearchPage> popup = shown.currentAs<CLocationSearchPage>();
        QVERIFY(popup);
        QVERIFY(popup->isPopup());
        QCOMPARE(popupText(popup), QStringLiteral("Please wait while your location is determined.\n"
                                                  "It may take up to 5 minutes.\n"
                                                  "Click here to cancel."));
        // Even when the position is already there, after 200 ms the popup must still be current,
        // because the minimum time has not run out.
        QVERIFY(waitForRequestTo(POSITION_PATH, lookups + 1));
        QTest::qWait(200);
        QCOMPARE(shown.current(), popup.data());
        // Ends the minimum display time at once rather than waiting 3 s.
        expire(popup->minimumDisplayTimer());
        if (!positionFirst) {
            QTest::qWait(200);
            QCOMPARE(shown.current(), popup.data());
            m_server.release();
        }
        // The popup is deleted and the map replaces it: menu, map select and map make 3 pages.
        QTRY_VERIFY(popup.isNull());
        auto* pMap = shown.currentAs<CMapPage>();
        QVERIFY(pMap);
        QCOMPARE(shown.tab.count(), 3);
        QVERIFY(waitForMap(pMap));
        QVERIFY(isCentredOn(pMap, 25.09, -0.125));
    }

    // A position and the end of the minimum time that reach the popup in one turn of the event
    // loop open one map, whichever of them comes first.
    void nearYouFinishesOnceWhenPositionAndTimeOutComeTogether_data()
    {
        QTest::addColumn<bool>("positionFirst");
        QTest::newRow("position, then the time-out") << true;
        QTest::newRow("time-out, then the position") << false;
    }

    void nearYouFinishesOnceWhenPositionAndTimeOutComeTogether()
    {
        QFETCH(bool, positionFirst);
        // The HTTP answer is held, so the only position that arrives is the one emitted below.
        m_server.setAnswer(POSITION_PATH, HttpAnswer(200, POSITION).held());
        ShownTab shown;
        shown.openMapSelect();
        const int lookups = requestsTo(POSITION_PATH).size();
        shown.tapRow(NEAR_YOU_ROW);
        QPointer<CLocationSearchPage> popup = shown.currentAs<CLocationSearchPage>();
        QVERIFY(popup);
        QVERIFY(waitForRequestTo(POSITION_PATH, lookups + 1));
        QSignalSpy closes(popup.data(), &CPage::closePage);
        QSignalSpy shows(popup.data(), &CPage::showPage);

        // Both are queued to the popup before it reacts to either.
        const auto deliverPosition = [] {
            // Emits the engine's signal directly with the same coordinates as the HTTP answer.
            emit CLocationEngine::getInstance()->onLocation(CLocation(25.09, -0.125));
        };
        if (positionFirst)
            deliverPosition();
        expire(popup->minimumDisplayTimer());
        if (!positionFirst)
            deliverPosition();
        QTRY_VERIFY(popup.isNull());
        // Exactly one close and one show, and only one map page alive anywhere, whichever event
        // came first.
        QCOMPARE(closes.count(), 1);
        QCOMPARE(shows.count(), 1);
        QCOMPARE(shown.tab.count(), 3);
        QVERIFY(shown.currentAs<CMapPage>());
        QCOMPARE(livingMapPages(), 1);
        // Releases the held answer, which now arrives after the popup is gone.
        m_server.release();
    }

    // The lookup fails and so does the satellite search.
    void nearYouWithoutPositionSaysSo()
    {
        m_server.setAnswer(POSITION_PATH, HttpAnswer(500));
        ShownTab shown;
        shown.openMapSelect();
        auto* pMapSelect = shown.current();
        // The 500 answer is expected to log this critical message. QTest::ignoreMessage also makes
        // the test fail if the message never comes.
        QTest::ignoreMessage(QtCriticalMsg, "CHttpTransaction::onHeaderReceived code: 500");
        shown.tapRow(NEAR_YOU_ROW);
        QPointer<CLocationSearchPage> popup = shown.currentAs<CLocationSearchPage>();
        QVERIFY(popup);
        // After the lookup fails, the satellite search starts, and emitError then makes it fail
        // too.
        QTRY_VERIFY(CGpsTestDriver::isRunning());
        CGpsTestDriver::emitError(LOCATION_ERROR_SYSTEM);
        QTest::qWait(100);
        // Both searches have failed, yet the popup stays until the minimum time is over.
        QCOMPARE(shown.current(), popup.data());
        expire(popup->minimumDisplayTimer());
        QTRY_VERIFY(popup.isNull());
        // A second popup reports the failure, and tapping it returns to the map selection.
        QCOMPARE(popupText(shown.current()), QStringLiteral("Unable to determine your location"));
        QVERIFY(shown.current()->isPopup());
        tapPopup(shown.current());
        QTRY_COMPARE(shown.current(), pMapSelect);
    }

    void tapOnTheWaitingPopupCancelsTheSearch()
    {
        // A held failing answer keeps the lookup open while the popup is tapped.
        m_server.setAnswer(POSITION_PATH, HttpAnswer(500).held());
        ShownTab shown;
        shown.openMapSelect();
        auto* pMapSelect = shown.current();
        const int lookups = requestsTo(POSITION_PATH).size();
        shown.tapRow(NEAR_YOU_ROW);
        QPointer<CPage> popup = shown.current();
        QVERIFY(waitForRequestTo(POSITION_PATH, lookups + 1));
        tapPopup(popup);
        QTRY_VERIFY(popup.isNull());
        QCOMPARE(shown.current(), pMapSelect);
        // The lookup was abandoned: its failure starts no satellite search, and nothing opens.
        m_server.release();
        QTest::qWait(200);
        QVERIFY(!CGpsTestDriver::isRunning());
        // Releasing the failure afterwards must start no satellite search: the driver was never
        // started.
        QCOMPARE(CGpsTestDriver::startCount(), 0);
        QCOMPARE(shown.current(), pMapSelect);
    }

    void placeNamesAreNormalisedBeforeSearching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");  // in the field, instead of tapping "Search"
        QTest::addColumn<QByteArray>("query");  // empty: asks for more text instead
        // Names are trimmed, inner runs of blanks become one, and the result is lowercased, with
        // the blank sent as %20. So " a   b " becomes "a b", which is three symbols, while "  ab
        // " becomes "ab", which is only two.
        QTest::newRow("blanks and capitals") << "  New   YORK " << false << QByteArray("location=new%20york");
        QTest::newRow("three symbols with a blank") << " a   b " << false << QByteArray("location=a%20b");
        QTest::newRow("two letters") << "ab" << false << QByteArray();
        QTest::newRow("blanks around two letters") << "  ab  " << false << QByteArray();
        QTest::newRow("Return in the field") << "Paris" << true << QByteArray("location=paris");
        QTest::newRow("Return after two letters") << "ab" << true << QByteArray();
    }

    void placeNamesAreNormalisedBeforeSearching()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(QByteArray, query);
        ShownTab shown;
        shown.openMapSelect();
        shown.tapRow(FIND_LOCATION_ROW);
        auto* pSearchPage = shown.currentAs<CLocationsSearchPage>();
        QVERIFY(pSearchPage);
        const int searches = requestsTo(PLACES_PATH).size();
        pSearchPage->findChild<CMDLineEdit*>()->setText(typed);
        if (pressReturn)
            QTest::keyClick(pSearchPage->findChild<CMDLineEdit*>(), Qt::Key_Return);
        else
            QTest::mouseClick(pSearchPage->findChild<CMDPushButton*>(), Qt::LeftButton);
        // A name that is too short brings a popup asking for more. The 100 ms wait gives any
        // request time to arrive before the count is checked.
        if (query.isEmpty()) {
            QVERIFY(shown.current()->isPopup());
            QCOMPARE(popupText(shown.current()), QStringLiteral("Please enter at least three symbols"));
            QTest::qWait(100);
            QCOMPARE(requestsTo(PLACES_PATH).size(), searches);
            return;
        }
        // A valid name leaves the search page current and sends exactly one request.
        QCOMPARE(shown.current(), pSearchPage);
        QVERIFY(waitForRequestTo(PLACES_PATH, searches + 1));
        QCOMPARE(lastQuery(PLACES_PATH), query);
    }

    void foundPlacesAreListedAndOpenTheMap()
    {
        ShownTab shown;
        shown.openMapSelect();
        shown.tapRow(FIND_LOCATION_ROW);
        auto* pSearchPage = shown.currentAs<CLocationsSearchPage>();
        auto* pList = pSearchPage->findChild<CLocationsSearchListView*>();
        // Before any search the list is empty and shows no message.
        QVERIFY(!showsWhiteText(pList));

        // Two places, held back so the list can be seen busy while the answer is pending.
        m_server.setAnswer(PLACES_PATH, HttpAnswer(200, "<locations>"
                                                        "<location><name>Newark</name><latitude>40.7357</latitude><longitude>-74.1724</longitude></location>"
                                                        "<location><name>New York</name><latitude>40.7128</latitude><longitude>-74.006</longitude></location>"
                                                        "</locations>").held());
        pSearchPage->findChild<CMDLineEdit*>()->setText(QStringLiteral("new"));
        const int searches = requestsTo(PLACES_PATH).size();
        QTest::mouseClick(pSearchPage->findChild<CMDPushButton*>(), Qt::LeftButton);
        QVERIFY(isBusy(pList));
        QVERIFY(waitForRequestTo(PLACES_PATH, searches + 1));
        m_server.release();
        // Waits until both rows arrive; by then the list must no longer be busy.
        QTRY_COMPARE(pList->model()->rowCount(), 2);
        QVERIFY(!isBusy(pList));
        QCOMPARE(pList->model()->index(1, 0).data().toString(), QStringLiteral("New York"));

        // Row 1 is New York, so the map must be centred on its coordinates.
        Test::tapRow(pList, 1);
        auto* pMap = shown.currentAs<CMapPage>();
        QVERIFY(pMap);
        QVERIFY(waitForMap(pMap));
        QVERIFY(isCentredOn(pMap, 40.7128, -74.006));
    }

    void searchWithoutPlacesSaysNoneWereFound()
    {
        // The page is shown on its own, outside the tab, with a null argument.
        CLocationsSearchPage page(nullptr);
        page.resize(PAGE_SIZE);
        page.show();
        auto* pList = page.findChild<CLocationsSearchListView*>();
        QVERIFY(!showsWhiteText(pList));
        // An answer with no places at all.
        m_server.setAnswer(PLACES_PATH, HttpAnswer(200, "<locations/>"));
        const int searches = requestsTo(PLACES_PATH).size();
        page.findChild<CMDLineEdit*>()->setText(QStringLiteral("nowhere"));
        QTest::mouseClick(page.findChild<CMDPushButton*>(), Qt::LeftButton);
        QVERIFY(waitForRequestTo(PLACES_PATH, searches + 1));
        QTRY_VERIFY(!isBusy(pList));
        // Once the list is idle with no rows, the white empty-list message appears.
        QVERIFY(showsWhiteText(pList));
    }
};

MELODARA_TEST_MAIN(TestCommunityPages)
#include "tst_communitypages.moc"
