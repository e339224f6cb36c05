// Page stacks: pushing and dropping pages, popups, the relay of page changes to the main screen,
// and the video tab's return to its first page before it opens a video search.
#include "app/cmainscreen.h"
#include "app/ctab.h"
#include "app/cvideotab.h"
#include "core/curldispatcher.h"
#include "pages/cpage.h"
#include "pages/cvideosearchresultspage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QSignalSpy>

using namespace Orvik;

namespace {

// A page whose title, popup flag and own back action are set by the test; its three emitters send
// the CPage signals from the page itself, as a page in a tab would.
class TestPage : public CPage
{
public:
    explicit TestPage(const QString& title, QWidget* parent = nullptr)
        : CPage(parent)
        , m_title(title)
    {
    }

    QString title() const override { return m_title; }
    bool isPopup() const override { return popup; }
    bool hasBackAction() const override { return ownBackAction; }
    // Counting the calls lets a test tell a back handed to the page from one that pops the stack.
    void onBackAction() override { ++backActions; }

    void open(CPage* next) { emit showPage(next); }
    void leave(bool deletePage) { emit closePage(deletePage); }
    void announceTitle() { emit updateTitle(this); }

    bool popup = false;
    bool ownBackAction = false;
    int backActions = 0;

private:
    QString m_title;
};

// A tab whose first page is handed in by the test.
class TestTab : public CTab
{
public:
    // Pushes the test's page as the first one; the tests delete only a page that left the stack
    // without deletion, and leave every page still stacked to the tab.
    explicit TestTab(CPage* firstPage)
        : CTab(nullptr)
    {
        showPage(firstPage);
    }
};

// The new page has no parent and lands in whatever tab holds from; the raw pointer returned can
// dangle once that tab drops and deletes the page, which is why some tests keep a QPointer
// instead.
TestPage* openPage(TestPage* from, const QString& title)
{
    auto* page = new TestPage(title);
    from->open(page);
    return page;
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    // The video searches of the video tab go nowhere.
    void initTestCase()
    {
        CServiceHosts::setLyricsHost(Test::HttpFixtureServer::closedPortUrl().authority());
    }

    void backDropsOnlyPagesAboveTheFirst()
    {
        auto* first = new TestPage(QStringLiteral("first"));
        TestTab tab(first);
        // With one page, back leaves it in place and the tab offers no back action.
        tab.back();
        QCOMPARE(tab.currentPage(), first);
        QVERIFY(!tab.hasBackAction());

        TestPage* second = openPage(first, QStringLiteral("second"));
        // A QPointer, because back deletes the dropped page and this pointer must then read null
        // rather than dangle.
        QPointer<TestPage> third = openPage(second, QStringLiteral("third"));
        QCOMPARE(tab.count(), 3);
        QCOMPARE(tab.title(), QStringLiteral("third"));
        QVERIFY(tab.hasBackAction());

        tab.back();
        QVERIFY(third.isNull());
        QCOMPARE(tab.currentPage(), second);
        QCOMPARE(tab.count(), 2);
    }

    // A page that keeps its own back action makes the tab offer back even with one page, and back
    // is handed to the page instead of popping it.
    void pageWithOwnBackActionHandlesBackItself()
    {
        auto* first = new TestPage(QStringLiteral("first"));
        first->ownBackAction = true;
        TestTab tab(first);
        QVERIFY(tab.hasBackAction());
        tab.back();
        QCOMPARE(first->backActions, 1);
        QCOMPARE(tab.currentPage(), first);
    }

    void closePageAlwaysRemovesTheTopPage()
    {
        auto* first = new TestPage(QStringLiteral("first"));
        TestTab tab(first);
        TestPage* second = openPage(first, QStringLiteral("second"));
        QPointer<TestPage> third = openPage(second, QStringLiteral("third"));
        // The signal comes from second, which is not on top, yet the page dropped and deleted is
        // third, the top one.
        second->leave(true);
        QVERIFY(third.isNull());
        QCOMPARE(tab.currentPage(), second);
    }

    void pageLeavingWithoutDeletionStaysAlive()
    {
        auto* first = new TestPage(QStringLiteral("first"));
        TestTab tab(first);
        TestPage* second = openPage(first, QStringLiteral("second"));
        // Leaving without deletion takes the sender off the stack, so indexOf gives -1, while the
        // object survives and the test must delete it itself.
        second->leave(false);
        QCOMPARE(tab.currentPage(), first);
        QCOMPARE(tab.indexOf(second), -1);
        delete second;
    }

    void popupKeepsThePageBeneathVisible()
    {
        auto* first = new TestPage(QStringLiteral("first"));
        TestTab tab(first);
        // Shown with a size so that isVisible reports what is on screen; in an unshown tab every
        // page would read invisible.
        tab.resize(200, 200);
        tab.show();
        TestPage* second = openPage(first, QStringLiteral("second"));
        auto* popup = new TestPage(QStringLiteral("popup"));
        popup->popup = true;
        second->open(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(second->isVisible());
        // A popup keeps only the page right under it visible; first, two levels down, is hidden.
        QVERIFY(!first->isVisible());

        popup->leave(true);
        QCOMPARE(tab.currentPage(), second);
        QVERIFY(second->isVisible());
    }

    // With nothing beneath it, a popup pushed as the first page must still be current and the only
    // page counted.
    void popupAsOnlyPageShowsNothingBeneath()
    {
        auto* popup = new TestPage(QStringLiteral("popup"));
        popup->popup = true;
        TestTab tab(popup);
        tab.show();
        QCOMPARE(tab.currentPage(), popup);
        QCOMPARE(tab.count(), 1);
    }

    void nullPageAndEmptyTabAreIgnored()
    {
        auto* first = new TestPage(QStringLiteral("first"));
        TestTab tab(first);
        // A null page is not pushed; closing the last page empties the tab, which then reports an
        // empty title, no full screen and a null icon, and takes back without effect.
        first->open(nullptr);
        QCOMPARE(tab.count(), 1);
        first->leave(true);
        QCOMPARE(tab.count(), 0);
        QCOMPARE(tab.title(), QString());
        QVERIFY(!tab.isFullScreenAllowed());
        QVERIFY(tab.titleIcon().isNull());
        tab.back();
        QCOMPARE(tab.count(), 0);
    }

    void onlyTheTopPageOfTheShownTabUpdatesTheTitle()
    {
        // The main screen starts on its library tab, so only that tab's top page can reach the spy
        // here.
        CMainScreen screen(nullptr);
        auto* libraryTab = qobject_cast<CTab*>(screen.widget(CMainScreen::TAB_LIBRARY));
        auto* radioTab = qobject_cast<CTab*>(screen.widget(CMainScreen::TAB_RADIO));
        QVERIFY(libraryTab && radioTab);
        // qOverload<> picks the overload of the signal with no arguments.
        QSignalSpy titleUpdates(&screen, qOverload<>(&CMainScreen::onTitleUpdate));

        auto* libraryFirst = static_cast<CPage*>(libraryTab->currentPage());
        auto* below = new TestPage(QStringLiteral("below"));
        emit libraryFirst->showPage(below);
        TestPage* top = openPage(below, QStringLiteral("top"));
        // below is no longer on top once top is pushed, so its title change is not relayed.
        below->announceTitle();
        QCOMPARE(titleUpdates.count(), 0);
        top->announceTitle();
        QCOMPARE(titleUpdates.count(), 1);

        auto* radioPage = new TestPage(QStringLiteral("radio"));
        emit radioTab->currentPage()->showPage(radioPage);
        // The radio tab is not the one shown, so even its top page's title change is not relayed.
        radioPage->announceTitle();
        QCOMPARE(titleUpdates.count(), 1);
    }

    // Page changes are relayed from every tab, tab changes only through setCurrentIndex; the
    // screen's title and back then follow the tab shown.
    void pageChangesOfHiddenTabsAreRelayedToo()
    {
        CMainScreen screen(nullptr);
        QCOMPARE(screen.currentIndex(), int(CMainScreen::TAB_LIBRARY));
        QSignalSpy pageChanges(&screen, &CMainScreen::currentPageChanged);
        QSignalSpy tabChanges(&screen, &CMainScreen::currentTabChanged);
        auto* videoTab = qobject_cast<CTab*>(screen.widget(CMainScreen::TAB_VIDEO));
        emit videoTab->currentPage()->showPage(new TestPage(QStringLiteral("results")));
        QCOMPARE(pageChanges.count(), 1);
        QCOMPARE(tabChanges.count(), 0);

        screen.setCurrentIndex(CMainScreen::TAB_VIDEO);
        QCOMPARE(tabChanges.count(), 1);
        QCOMPARE(screen.title(), QStringLiteral("results"));
        QVERIFY(screen.hasBackAction());
        // Back pops the results page, leaving the video tab's first page and no further back
        // action.
        screen.back();
        QCOMPARE(screen.title(), videoTab->currentPage()->title());
        QVERIFY(!screen.hasBackAction());
    }

    void tabsStandInTheirStackOrder()
    {
        CMainScreen screen(nullptr);
        // Five tabs, each built with a first page already on its stack, the video slot holding a
        // CVideoTab.
        QCOMPARE(screen.count(), 5);
        QVERIFY(qobject_cast<CVideoTab*>(screen.widget(CMainScreen::TAB_VIDEO)));
        for (int index = 0; index < screen.count(); ++index)
            QVERIFY(qobject_cast<CTab*>(screen.widget(index))->currentPage());
    }

    void videoSearchUnwindsTheVideoTabToItsFirstPage()
    {
        CVideoTab tab(nullptr);
        CPage* first = tab.currentPage();
        auto* results = new TestPage(QStringLiteral("results"));
        emit first->showPage(results);
        openPage(openPage(results, QStringLiteral("more")), QStringLiteral("even more"));
        QCOMPARE(tab.count(), 4);

        // A video search sent through the dispatcher singleton pops the tab down to the page it
        // started with, then pushes a results page: from four pages to two.
        CUrlDispatcher::getInstance()->dispatch(
            CUrlDispatcher::searchVideoUrl(QStringLiteral("Artist"), QStringLiteral("Title")));
        QCOMPARE(tab.count(), 2);
        QCOMPARE(tab.widget(0), first);
        QVERIFY(qobject_cast<CVideoSearchResultsPage*>(tab.currentPage()));
    }

    void videoTabIgnoresOtherUrls()
    {
        CVideoTab tab(nullptr);
        emit tab.currentPage()->showPage(new TestPage(QStringLiteral("results")));
        CUrlDispatcher::getInstance()->dispatch(QStringLiteral("searchengine://other"));
        CUrlDispatcher::getInstance()->dispatch(QStringLiteral("mediaplayer://playvideo"));
        // Neither URL is a video search, so the pushed page stays and the count remains two.
        QCOMPARE(tab.count(), 2);
    }

    void videoSearchStopsAtAPageThatKeepsItsBackAction()
    {
        CVideoTab tab(nullptr);
        auto* stubborn = new TestPage(QStringLiteral("stubborn"));
        stubborn->ownBackAction = true;
        // Unwinding hands back to a page that keeps its own back action, calls it once and stops
        // there: the results page goes above stubborn, making three pages.
        emit tab.currentPage()->showPage(stubborn);
        CUrlDispatcher::getInstance()->dispatch(
            CUrlDispatcher::searchVideoUrl(QStringLiteral("Artist"), QStringLiteral("Title")));
        QCOMPARE(stubborn->backActions, 1);
        QCOMPARE(tab.count(), 3);
        QCOMPARE(tab.widget(1), stubborn);
        QVERIFY(qobject_cast<CVideoSearchResultsPage*>(tab.currentPage()));
    }

    void pageReferenceTravelsInAVariant()
    {
        TestPage page(QStringLiteral("page"));
        const QVariant value = QVariant::fromValue(CPage::CPageReference(&page));
        QCOMPARE(value.value<CPage::CPageReference>().page(), &page);
        QCOMPARE(QVariant::fromValue(CPage::CPageReference()).value<CPage::CPageReference>().page(),
                 nullptr);
        // The type must be found by its qualified name under the same id the template gives.
        QCOMPARE(QMetaType::type("Orvik::CPage::CPageReference"),
                 qMetaTypeId<CPage::CPageReference>());
    }
};

MELODARA_TEST_MAIN(TestPages)
#include "tst_pages.moc"
