// The main window: tab selection by buttons and bus messages, title updates, full-screen mode,
// maximizing with the short blank, the About screen and the platform's "launch" call.
#include "app/cmainscreen.h"
#include "app/ctab.h"
#include "app/cmaintitle.h"
#include "app/cmaintoolbar.h"
#include "app/cmainwindow.h"
#include "app/csplashwindow.h"
#include "core/curldispatcher.h"
#include "pages/cpage.h"
#include "platform/cossotestdriver.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"
#include "ui/cmdtoolbutton.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>

using namespace Orvik;

namespace {

class TestPage : public CPage
{
public:
    TestPage(const QString& title, bool fullScreenAllowed)
        : m_title(title)
        , m_fullScreenAllowed(fullScreenAllowed)
    {
    }

    QString title() const override { return m_title; }
    QPixmap titleIcon() const override { return icon; }
    bool isFullScreenAllowed() const override { return m_fullScreenAllowed; }

    // The title is stored before updateTitle is emitted, so a receiver that reads title() when
    // notified already sees the new text.
    void rename(const QString& title)
    {
        m_title = title;
        emit updateTitle(this);
    }

    // Public so a test can give the page a picture and then call rename, which emits updateTitle
    // so the title bar reads titleIcon() again.
    QPixmap icon;

private:
    QString m_title;
    bool m_fullScreenAllowed;
};

// Records what the window announces on the URL bus.
class BusRecorder : public QObject
{
public:
    // Every handleUrl emission while the recorder lives is appended in arrival order, so index 0
    // of a filtered list is the earliest message; the lambda's context is this, so the connection
    // ends with the recorder.
    BusRecorder()
    {
        connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
                [this](const QUrl& url, const QVariant& data) { messages.append({url, data}); });
    }

    QList<QPair<QUrl, QVariant>> withPath(const QString& path) const
    {
        QList<QPair<QUrl, QVariant>> found;
        for (const auto& message : messages) {
            if (message.first.scheme() == QLatin1String("app")
                && message.first.host() + message.first.path() == path)
                found.append(message);
        }
        return found;
    }

    QList<QPair<QUrl, QVariant>> messages;
};

void dispatch(const QString& url, const QVariant& data = QVariant())
{
    CUrlDispatcher::getInstance()->dispatch(url, data);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Created anew in init and destroyed in cleanup, so no state of the window carries over from
    // one test to the next.
    std::unique_ptr<CMainWindow> m_window;

    CMainScreen* screen() const { return m_window->findChild<CMainScreen*>(); }
    CMainToolbar* toolbar() const { return m_window->findChild<CMainToolbar*>(); }
    CMainTitle* titleBar() const { return m_window->findChild<CMainTitle*>(); }
    // The first CMDLabel of the title bar holds the title as HTML markup, not as plain text.
    QString shownTitle() const { return titleBar()->findChild<CMDLabel*>()->text(); }
    // The back button and the full-screen button are told apart only by their order in
    // findChildren, at index 0 and 1.
    QWidget* titleBackButton() const { return titleBar()->findChildren<CMDToolButton*>().at(0); }
    QWidget* titleFullScreenButton() const
    {
        return titleBar()->findChildren<CMDToolButton*>().at(1);
    }
    // The button for leaving full-screen mode is the only CMDToolButton whose direct parent is the
    // window itself; null when no such button exists.
    CMDToolButton* backFromFullScreenButton() const
    {
        for (CMDToolButton* button : m_window->findChildren<CMDToolButton*>()) {
            if (button->parentWidget() == m_window.get())
                return button;
        }
        return nullptr;
    }

    // Puts a page that allows full-screen mode on top of the media-player tab and shows it.
    TestPage* showVideoPage()
    {
        // The player address first makes the media-player tab current, so the new page is shown on
        // that tab.
        dispatch(QStringLiteral("mediaplayer://playvideo"));
        auto* page = new TestPage(QStringLiteral("Video"), true);
        // The page is passed to showPage and not deleted here.
        emit m_window->currentPage()->showPage(page);
        return page;
    }

private slots:
    void init()
    {
        m_window = std::make_unique<CMainWindow>();
        // The window starts in the full-screen window state; the maximize tests below leave it and
        // come back to it.
        m_window->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // Each row pairs a toolbar button with the index the screen should reach, for example the
    // radio button with index 4.
    void toolbarButtonsSelectTabs_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("tab");
        QTest::newRow("library") << int(CMainToolbar::BUTTON_LIBRARY) << 0;
        QTest::newRow("community") << int(CMainToolbar::BUTTON_COMMUNITY) << 2;
        QTest::newRow("radio") << int(CMainToolbar::BUTTON_RADIO) << 4;
        QTest::newRow("video") << int(CMainToolbar::BUTTON_VIDEO) << 3;
    }

    void toolbarButtonsSelectTabs()
    {
        QFETCH(int, button);
        QFETCH(int, tab);
        // Starting from the media-player tab makes every click change the tab, even for the
        // library row, whose tab is current at start.
        screen()->setCurrentIndex(CMainScreen::TAB_MEDIAPLAYER);
        QTest::mouseClick(toolbar()->button(button), Qt::LeftButton);
        QCOMPARE(screen()->currentIndex(), tab);
    }

    void startsOnTheLibraryWithItsTitle()
    {
        QCOMPARE(screen()->currentIndex(), int(CMainScreen::TAB_LIBRARY));
        QCOMPARE(shownTitle(), QStringLiteral("<font color='white'><b>Library</b></font>"));
        QVERIFY(titleBackButton()->isHidden());
        QVERIFY(titleFullScreenButton()->isHidden());
        QVERIFY(m_window->windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(!m_window->menuBar()->isVisible());
    }

    void playerUrlShowsThePlayerTab()
    {
        BusRecorder bus;
        dispatch(QStringLiteral("mediaplayer://playradio"));
        CMDToolButton* mediaPlayer = toolbar()->button(CMainToolbar::BUTTON_MEDIAPLAYER);
        QVERIFY(mediaPlayer->isEnabled());
        QVERIFY(mediaPlayer->isChecked());
        QCOMPARE(screen()->currentIndex(), int(CMainScreen::TAB_MEDIAPLAYER));
        const auto activated = bus.withPath(QStringLiteral("event/activetabchanged"));
        QCOMPARE(activated.size(), 1);
        CPage* playerPage = qobject_cast<CTab*>(screen()->widget(CMainScreen::TAB_MEDIAPLAYER))->currentPage();
        // The activetabchanged message carries a CPageReference whose page is the media-player
        // tab's current page.
        QCOMPARE(activated.at(0).second.value<CPage::CPageReference>().page(), playerPage);
    }

    void videoSearchUrlShowsTheVideoTab()
    {
        dispatch(CUrlDispatcher::searchVideoUrl(QStringLiteral("A & B"), QStringLiteral("C")));
        QVERIFY(toolbar()->button(CMainToolbar::BUTTON_VIDEO)->isChecked());
        QCOMPARE(screen()->currentIndex(), int(CMainScreen::TAB_VIDEO));
    }

    void titleBarFollowsTheCurrentPage()
    {
        auto* page = new TestPage(QStringLiteral("Songs"), false);
        emit m_window->currentPage()->showPage(page);
        QCOMPARE(shownTitle(), QStringLiteral("<font color='white'><b>Songs</b></font>"));
        QVERIFY(titleBackButton()->isVisible());

        page->rename(QStringLiteral("Songs <new>"));
        // The angle brackets of the new title reach the markup escaped, as &lt; and &gt;.
        QCOMPARE(shownTitle(), QStringLiteral("<font color='white'><b>Songs &lt;new&gt;</b></font>"));

        page->icon = QPixmap(24, 24);
        page->icon.fill(Qt::green);
        page->rename(QStringLiteral("ignored"));
        QVERIFY(!titleBar()->findChild<CMDLabel*>()->pixmap(Qt::ReturnByValue).isNull());

        QTest::mouseClick(titleBackButton(), Qt::LeftButton);
        QCOMPARE(shownTitle(), QStringLiteral("<font color='white'><b>Library</b></font>"));
        QVERIFY(titleBackButton()->isHidden());
    }

    void fullScreenModeNeedsAPageThatAllowsIt()
    {
        BusRecorder bus;
        // The library page does not allow full-screen mode, so the request leaves the toolbar
        // visible and nothing is announced.
        dispatch(QStringLiteral("app://togglefullscreen"), true);
        QVERIFY(toolbar()->isVisible());
        QVERIFY(bus.withPath(QStringLiteral("event/togglefullscreen")).isEmpty());
    }

    void fullScreenModeHidesTheBars()
    {
        showVideoPage();
        QVERIFY(titleFullScreenButton()->isVisible());
        BusRecorder bus;
        QTest::mouseClick(titleFullScreenButton(), Qt::LeftButton);
        QVERIFY(toolbar()->isHidden());
        QVERIFY(titleBar()->isHidden());
        CMDToolButton* back = backFromFullScreenButton();
        QVERIFY(back->isVisibleTo(m_window.get()));
        // QRect::topRight is x + width - 1, so a right edge of width - 1 means the button touches
        // the window's right edge at its top.
        QCOMPARE(back->geometry().topRight(), QPoint(m_window->width() - 1, 0));
        dispatch(QStringLiteral("app://togglefullscreen"), true);
        const auto events = bus.withPath(QStringLiteral("event/togglefullscreen"));
        // The second request while already in full-screen mode adds no announcement, so only one
        // event is recorded.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).second, QVariant(true));

        QTRY_VERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!toolbar()->isHidden());
        QVERIFY(back->isHidden());
        QVERIFY(m_window->windowState().testFlag(Qt::WindowFullScreen));
        // One announcement came from entering full-screen mode and one from leaving it.
        QCOMPARE(bus.withPath(QStringLiteral("event/togglefullscreen")).size(), 2);
    }

    void leavingFullScreenModeWhileNotMaximizedLeavesTheScreen()
    {
        // The last toolbar button is the maximize toggle; clicking it from the start takes the
        // window out of its full-screen state.
        QTest::mouseClick(toolbar()->findChildren<CMDToolButton*>().last(), Qt::LeftButton);
        QVERIFY(!m_window->windowState().testFlag(Qt::WindowFullScreen));
        showVideoPage();
        dispatch(QStringLiteral("app://togglefullscreen"), true);
        QVERIFY(m_window->windowState().testFlag(Qt::WindowFullScreen));
        // Leaving full-screen mode here drops the window's full-screen state, because the window
        // was not maximized when the mode began.
        dispatch(QStringLiteral("app://togglefullscreen"), false);
        QVERIFY(!m_window->windowState().testFlag(Qt::WindowFullScreen));
    }

    void pageWithoutFullScreenEndsIt()
    {
        showVideoPage();
        dispatch(QStringLiteral("app://togglefullscreen"), true);
        QVERIFY(toolbar()->isHidden());
        // The library's page does not allow full-screen mode, so making its tab current brings the
        // bars back.
        screen()->setCurrentIndex(CMainScreen::TAB_LIBRARY);
        QVERIFY(!toolbar()->isHidden());
    }

    void maximizeTogglesFillingTheScreenBehindABlank()
    {
        BusRecorder bus;
        QWidget* central = m_window->centralWidget();
        auto* maximize = toolbar()->findChildren<CMDToolButton*>().last();
        QTest::mouseClick(maximize, Qt::LeftButton);
        QVERIFY(!m_window->windowState().testFlag(Qt::WindowFullScreen));
        // Leaving the maximized state hides the central widget at once as a blank, and it comes
        // back later on its own.
        QVERIFY(central->isHidden());
        QTRY_VERIFY(central->isVisible());
        QTest::mouseClick(maximize, Qt::LeftButton);
        QVERIFY(m_window->windowState().testFlag(Qt::WindowFullScreen));
        const auto events = bus.withPath(QStringLiteral("event/togglemaximize"));
        QCOMPARE(events.size(), 2);
        // The first click announces false and the second announces true, in the order of the
        // clicks.
        QCOMPARE(events.at(0).second, QVariant(false));
        QCOMPARE(events.at(1).second, QVariant(true));
    }

    void blankIsNotRestartedWhileItLasts()
    {
        QWidget* central = m_window->centralWidget();
        // After the second call, 240 ms from the first, the central widget is visible, so the
        // second call did not start the blank over.
        m_window->beginHugeUpdate();
        QTest::qWait(120);
        m_window->beginHugeUpdate();
        QTest::qWait(120);
        QVERIFY(central->isVisible());
    }

    void aboutScreenCoversTheWindowUntilATap()
    {
        // The About action is the first action of the menu bar.
        QAction* about = m_window->menuBar()->actions().value(0);
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("&About"));
        about->trigger();
        QPointer<CSplashWindow> first = m_window->findChild<CSplashWindow*>();
        QVERIFY(first);
        QCOMPARE(first->geometry(), m_window->rect());
        QVERIFY(first->isVisible());

        // A second trigger removes the first About screen and shows a new one.
        about->trigger();
        QVERIFY(first.isNull());
        QPointer<CSplashWindow> second = m_window->findChild<CSplashWindow*>();
        QVERIFY(second);
        QTest::mouseClick(second, Qt::LeftButton);
        // The screen may be deleted after the click returns, so the check waits.
        QTRY_VERIFY(second.isNull());
    }

    void resizingRemovesTheAboutScreen()
    {
        m_window->menuBar()->actions().value(0)->trigger();
        QPointer<CSplashWindow> about = m_window->findChild<CSplashWindow*>();
        // The window leaves its full-screen state first so that the resize takes effect.
        m_window->showNormal();
        m_window->resize(640, 400);
        QTRY_VERIFY(about.isNull());
    }

    void tapOnTheTitleOpensTheMenu()
    {
        auto* label = titleBar()->findChild<CMDLabel*>();
        // A click in the middle of the title label opens a QMenu whose first action is the menu
        // bar's About action.
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        auto* menu = m_window->findChild<QMenu*>();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().value(0), m_window->menuBar()->actions().value(0));
        menu->hide();
    }

    void hidingTheWindowIsAnnounced()
    {
        BusRecorder bus;
        m_window->hide();
        QCOMPARE(bus.withPath(QStringLiteral("event/hideevent")).size(), 1);
    }

    void launchCallFromTheBusRaisesTheWindow()
    {
        auto* other = new QWidget;
        other->show();
        // Another window is made active first, so that raising the program's window can be seen.
        other->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), other);
        // A separate named connection makes the calls come from another peer on the session bus.
        QDBusConnection peer = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                              QStringLiteral("peer"));
        QVERIFY(peer.isConnected());
        const int topCalls = COssoTestDriver::applicationTopCount();

        // top_application is answered but neither activates the window nor calls
        // applicationTopCount.
        QVERIFY(callProgram(peer, QStringLiteral("top_application")));
        QCOMPARE(QApplication::activeWindow(), other);
        QCOMPARE(COssoTestDriver::applicationTopCount(), topCalls);

        // launch activates the window and counts exactly one more applicationTopCount call.
        QVERIFY(callProgram(peer, QStringLiteral("launch")));
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
        QCOMPARE(COssoTestDriver::applicationTopCount(), topCalls + 1);
        delete other;
        QDBusConnection::disconnectFromBus(QStringLiteral("peer"));
    }

private:
    // Calls a method of the program from another bus connection; true when it was answered.
    static bool callProgram(QDBusConnection& peer, const QString& method)
    {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.melodara.Community"), QStringLiteral("/org/melodara/Community"),
            QStringLiteral("org.melodara.Community"), method);
        // Returns false when no reply arrives within qWaitFor's default wait, or when the reply is
        // an error.
        QDBusPendingCallWatcher reply(peer.asyncCall(call));
        return QTest::qWaitFor([&reply] { return reply.isFinished(); }) && !reply.isError();
    }
};

MELODARA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
