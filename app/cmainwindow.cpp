/*
 * Builds the main window from the toolbar, the tab stack and the title bar, and ties them together
 * through direct signals and the URL dispatcher. Toolbar clicks pick tabs, and requests from the
 * dispatcher pick tabs or switch full-screen mode. Every tab or page change refreshes the title,
 * may end full-screen mode and is announced back on the dispatcher. Two flags hold the screen
 * state: m_maximized for covering the display and m_fullScreen for hidden bars. Leaving
 * full-screen mode keeps the window full-screen while m_maximized is set.
 */
#include "app/cmainwindow.h"

#include "app/cmainscreen.h"
#include "app/cmaintitle.h"
#include "app/csplashwindow.h"
#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "pages/cpage.h"
#include "ui/cmdtoolbutton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace Orvik {

namespace {

const int HUGE_UPDATE_MS = 200;
// 800 by 450 pixels at the top-left corner, applied once all the parts are built.
const QRect START_GEOMETRY(0, 0, 800, 450);
// The request URL that handleUrl below acts on; its boolean data says whether full-screen mode
// should be on.
const QString TOGGLE_FULL_SCREEN = QStringLiteral("app://togglefullscreen");

// The menu in the program's dark colours, white text, the highlight in the accent colour.
QPalette menuPalette(QPalette palette)
{
    // All three panel roles share one dark colour, so the menu background, entries and buttons
    // match.
    for (QPalette::ColorRole panel : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(panel, QColor(0x25, 0x2b, 0x35));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x26, 0xc2, 0xb4));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

} // namespace

CMainWindow::CMainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Melodara"));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::black);
    setPalette(windowPalette);

    m_pCentralWidget = new QWidget(this);
    MD_CHECK_PTR(m_pCentralWidget);
    if (!m_pCentralWidget)
        return;
    setCentralWidget(m_pCentralWidget);
    auto* pLayout = new QHBoxLayout(m_pCentralWidget);
    MD_CHECK_PTR(pLayout);
    if (!pLayout)
        return;
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);

    // Order matters: createTitle puts m_pScreen into its layout, and createAboutAction watches
    // m_pTitle. A failure returns at once and leaves later members null, which the slots check
    // before use.
    if (!createToolbar(pLayout) || !createScreen() || !createTitle(pLayout)
        || !createBackFromFullScreenButton())
        return;
    // Fills the title from the starting tab; later updates come through the screen's signals.
    updateTitle();
    setGeometry(START_GEOMETRY);
    connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
            &CMainWindow::handleUrl);
    // Single-shot, so after each beginHugeUpdate the central widget is shown again once, 200 ms
    // later.
    m_hugeUpdateTimer.setSingleShot(true);
    m_hugeUpdateTimer.setInterval(HUGE_UPDATE_MS);
    connect(&m_hugeUpdateTimer, &QTimer::timeout, this, &CMainWindow::onHugeUpdateTimer);
    if (!createAboutAction())
        return;
    connect(COssoContext::getInstance(), &COssoContext::onOssoEvent, this,
            &CMainWindow::onOssoEvent);
}

bool CMainWindow::createToolbar(QHBoxLayout* pLayout)
{
    m_pToolbar = new CMainToolbar(this);
    MD_CHECK_PTR(m_pToolbar);
    if (!m_pToolbar)
        return false;
    // The window starts filling the display, so the button offers to leave that.
    m_pToolbar->setMaximizeIcon(false);
    connect(m_pToolbar, &CMainToolbar::onButtonClick, this, &CMainWindow::onToolbarBtnClick);
    connect(m_pToolbar, &CMainToolbar::onButtonMaximizeClick, this,
            &CMainWindow::onToolbarBtnMaximizeClick);
    pLayout->addWidget(m_pToolbar);
    return true;
}

bool CMainWindow::createScreen()
{
    m_pScreen = new CMainScreen(this);
    MD_CHECK_PTR(m_pScreen);
    if (!m_pScreen)
        return false;
    connect(m_pScreen, &CMainScreen::currentTabChanged, this, &CMainWindow::currentTabChanged);
    connect(m_pScreen, &CMainScreen::currentPageChanged, this, &CMainWindow::currentPageChanged);
    // Title, back-action and full-screen changes all lead to updateTitle, which refreshes the
    // label and both buttons together.
    connect(m_pScreen, qOverload<>(&CMainScreen::onTitleUpdate), this, &CMainWindow::updateTitle);
    connect(m_pScreen, qOverload<>(&CMainScreen::onBackActionUpdate), this,
            &CMainWindow::updateTitle);
    connect(m_pScreen, qOverload<>(&CMainScreen::onFullScreenActionUpdate), this,
            &CMainWindow::updateTitle);
    return true;
}

bool CMainWindow::createTitle(QHBoxLayout* pLayout)
{
    auto* pPageLayout = new QVBoxLayout();
    MD_CHECK_PTR(pPageLayout);
    if (!pPageLayout)
        return false;
    pPageLayout->setSpacing(0);
    pPageLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addLayout(pPageLayout);

    m_pTitle = new CMainTitle(this);
    MD_CHECK_PTR(m_pTitle);
    if (!m_pTitle)
        return false;
    connect(m_pTitle, &CMainTitle::onButtonBackClicked, this, &CMainWindow::onTitleBtnBackClick);
    connect(m_pTitle, &CMainTitle::onBtnFullScreenClicked, this,
            &CMainWindow::onTitleBtnFullScreenClick);
    pPageLayout->addWidget(m_pTitle);
    // Adding to the column moves the screen under the central widget, although it was created with
    // the window as parent.
    pPageLayout->addWidget(m_pScreen);
    return true;
}

// A small button over the top-right corner, outside every layout, shown in full-screen mode.
bool CMainWindow::createBackFromFullScreenButton()
{
    m_pBtnBackFromFullScreen = CMDToolButton::create(
        QIcon(QStringLiteral(":/res_app/img/btn_back_from_full_screen.png")), false);
    if (!m_pBtnBackFromFullScreen)
        return false;
    // Parented to the window after the central widget, so it is drawn above it; resizeEvent gives
    // it its place.
    m_pBtnBackFromFullScreen->setParent(this);
    m_pBtnBackFromFullScreen->hide();
    connect(m_pBtnBackFromFullScreen, &QToolButton::clicked, this,
            &CMainWindow::onBtnBackFromFullScreenClick);
    return true;
}

// The menu bar holds "About". On the desktop the bar itself stays hidden, as on the phone, where
// the menu opens from the title area: a tap on the title bar (not on its buttons) opens it.
bool CMainWindow::createAboutAction()
{
    auto* pAboutAction = new QAction(tr("&About"), this);
    MD_CHECK_PTR(pAboutAction);
    if (!pAboutAction)
        return false;
    connect(pAboutAction, &QAction::triggered, this, &CMainWindow::openAboutScreen);
    menuBar()->addAction(pAboutAction);
    // The action stays in the hidden bar, and the popup menu gets the same actions.
    menuBar()->hide();

    m_pMenu = new QMenu(this);
    MD_CHECK_PTR(m_pMenu);
    if (!m_pMenu)
        return false;
    m_pMenu->setPalette(menuPalette(m_pMenu->palette()));
    m_pMenu->addActions(menuBar()->actions());
    // Mouse releases on the title bar now pass through eventFilter below, which opens the menu.
    m_pTitle->installEventFilter(this);
    return true;
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTitle && m_pMenu && event->type() == QEvent::MouseButtonRelease) {
        // Centres the menu below the title: with a 700-pixel title and a 120-pixel menu it pops up
        // at x = 350 - 60 = 290, y = the title's height.
        const QPoint below(m_pTitle->width() / 2 - m_pMenu->sizeHint().width() / 2,
                           m_pTitle->height());
        m_pMenu->popup(m_pTitle->mapToGlobal(below));
    }
    // The event is still passed on, so the title handles it as usual.
    return QMainWindow::eventFilter(watched, event);
}

CPage* CMainWindow::currentPage() const
{
    return m_pScreen ? m_pScreen->currentPage() : nullptr;
}

void CMainWindow::onToolbarBtnClick(CMainToolbar::Button id)
{
    if (!m_pScreen)
        return;
    // Maps screen order to stack order: radio is button 3 but tab 4, and video is button 4 but tab
    // 3.
    switch (id) {
    case CMainToolbar::BUTTON_LIBRARY:
        m_pScreen->setCurrentIndex(CMainScreen::TAB_LIBRARY);
        break;
    case CMainToolbar::BUTTON_MEDIAPLAYER:
        m_pScreen->setCurrentIndex(CMainScreen::TAB_MEDIAPLAYER);
        break;
    case CMainToolbar::BUTTON_COMMUNITY:
        m_pScreen->setCurrentIndex(CMainScreen::TAB_COMMUNITY);
        break;
    case CMainToolbar::BUTTON_RADIO:
        m_pScreen->setCurrentIndex(CMainScreen::TAB_RADIO);
        break;
    case CMainToolbar::BUTTON_VIDEO:
        m_pScreen->setCurrentIndex(CMainScreen::TAB_VIDEO);
        break;
    }
}

void CMainWindow::handleUrl(const QUrl& url, const QVariant& data)
{
    if (url.scheme() == QLatin1String("mediaplayer"))
        selectTab(CMainScreen::TAB_MEDIAPLAYER, CMainToolbar::BUTTON_MEDIAPLAYER);
    else if (url.scheme() == QLatin1String("searchengine")
             && url.host() == QLatin1String("searchvideo"))
        selectTab(CMainScreen::TAB_VIDEO, CMainToolbar::BUTTON_VIDEO);
    else if (url.scheme() == QLatin1String("app") && url.host() == QLatin1String("togglefullscreen"))
        toggleFullScreen(data.toBool());
}

void CMainWindow::selectTab(int index, CMainToolbar::Button button)
{
    if (!m_pToolbar || !m_pScreen)
        return;
    // A request has no click behind it, so the matching button is checked here to keep the strip
    // in step with the tab shown.
    m_pToolbar->checkButton(button);
    m_pScreen->setCurrentIndex(index);
}

void CMainWindow::currentTabChanged(int /*index*/)
{
    onCurrentPageMoved();
}

void CMainWindow::currentPageChanged(int /*index*/)
{
    onCurrentPageMoved();
}

// Shared by tab and page changes, since either one changes which page is current.
void CMainWindow::onCurrentPageMoved()
{
    updateTitle();
    updateFullScreenMode();
    // Announces the new current page; the reference holds null when the stack has no tab.
    CUrlDispatcher::getInstance()->dispatch(
        QStringLiteral("app://event/activetabchanged"),
        QVariant::fromValue(CPage::CPageReference(currentPage())));
}

void CMainWindow::updateTitle()
{
    if (!m_pScreen || !m_pTitle)
        return;
    m_pTitle->setBackButtonVisible(m_pScreen->hasBackAction());
    m_pTitle->setFullScreenButtonVisible(m_pScreen->isFullScreenAllowed());
    const QPixmap icon = m_pScreen->titleIcon();
    // A picture takes precedence over text; the text is used only when the tab gives a null
    // pixmap.
    if (icon.isNull())
        m_pTitle->setTitle(m_pScreen->title());
    else
        m_pTitle->setIcon(icon);
}

// A page that does not allow full-screen mode ends it as soon as it becomes current.
void CMainWindow::updateFullScreenMode()
{
    // The request goes through the dispatcher to toggleFullScreen(false), which returns at once
    // when full-screen mode is already off.
    if (m_pScreen && !m_pScreen->isFullScreenAllowed())
        CUrlDispatcher::getInstance()->dispatch(TOGGLE_FULL_SCREEN, false);
}

void CMainWindow::onTitleBtnBackClick()
{
    if (m_pScreen)
        m_pScreen->back();
}

void CMainWindow::onTitleBtnFullScreenClick()
{
    // Sent through the dispatcher rather than called directly, so it is handled like any outside
    // request and reaches every receiver of handleUrl.
    CUrlDispatcher::getInstance()->dispatch(TOGGLE_FULL_SCREEN, true);
}

void CMainWindow::onBtnBackFromFullScreenClick()
{
    CUrlDispatcher::getInstance()->dispatch(TOGGLE_FULL_SCREEN, false);
}

void CMainWindow::toggleFullScreen(bool on)
{
    if (!m_pToolbar || !m_pTitle || !m_pBtnBackFromFullScreen || !m_pScreen)
        return;
    // Ignores repeats and refuses to turn the mode on when the current page forbids it; turning it
    // off is not restricted this way.
    if (on == m_fullScreen || (on && !m_pScreen->isFullScreenAllowed()))
        return;
    m_fullScreen = on;
    beginHugeUpdate();
    m_pToolbar->setVisible(!on);
    m_pTitle->setVisible(!on);
    m_pBtnBackFromFullScreen->setVisible(on);
    // With on false and m_maximized true this still passes true, so the window keeps covering the
    // display.
    setWindowFullScreen(on || m_maximized);
    CUrlDispatcher::getInstance()->dispatch(QStringLiteral("app://event/togglefullscreen"), on);
}

void CMainWindow::onToolbarBtnMaximizeClick()
{
    beginHugeUpdate();
    // The click inverts the window's actual state.
    m_maximized = !windowState().testFlag(Qt::WindowFullScreen);
    setWindowFullScreen(m_maximized);
    // A maximized window shows the off icon, offering to leave that state; otherwise it shows the
    // on icon.
    if (m_pToolbar)
        m_pToolbar->setMaximizeIcon(!m_maximized);
    CUrlDispatcher::getInstance()->dispatch(QStringLiteral("app://event/togglemaximize"),
                                            m_maximized);
}

void CMainWindow::setWindowFullScreen(bool on)
{
    // Changes only the full-screen flag and keeps the window's other state bits.
    setWindowState(on ? windowState() | Qt::WindowFullScreen
                      : windowState() & ~Qt::WindowFullScreen);
}

void CMainWindow::beginHugeUpdate()
{
    // Does nothing while the widget is hidden, so a second call within the 200 ms does not push
    // the showing back.
    if (!m_pCentralWidget || !m_pCentralWidget->isVisible())
        return;
    m_pCentralWidget->hide();
    m_hugeUpdateTimer.start();
}

void CMainWindow::onHugeUpdateTimer()
{
    if (m_pCentralWidget && m_pCentralWidget->isHidden())
        m_pCentralWidget->show();
    m_hugeUpdateTimer.stop();
}

void CMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Keeps the central widget over the whole window on every resize.
    if (m_pCentralWidget)
        m_pCentralWidget->setGeometry(0, 0, width(), height());
    if (m_pBtnBackFromFullScreen) {
        const QSize hint = m_pBtnBackFromFullScreen->sizeHint();
        // Pins the button to the top-right corner: in an 800-wide window with a 64-wide hint it
        // goes to x = 736.
        m_pBtnBackFromFullScreen->setGeometry(width() - hint.width(), 0, hint.width(),
                                              hint.height());
    }
    // Any resize closes the About screen; its destroyed signal then clears the pointer.
    if (m_pAboutScreen)
        m_pAboutScreen->deleteLater();
}

void CMainWindow::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    CUrlDispatcher::getInstance()->dispatch(QStringLiteral("app://event/hideevent"));
}

void CMainWindow::openAboutScreen()
{
    // Deleting an open About screen fires destroyed, which clears the pointer before the new one
    // replaces it.
    delete m_pAboutScreen;
    m_pAboutScreen = new CSplashWindow(this);
    MD_CHECK_PTR(m_pAboutScreen);
    if (!m_pAboutScreen)
        return;
    // The pointer is cleared whenever the screen is destroyed, whether here, in resizeEvent or
    // elsewhere.
    connect(m_pAboutScreen, &QObject::destroyed, this, &CMainWindow::onSplashScreenDestroyed);
    m_pAboutScreen->setCloseOnTap(true);
    m_pAboutScreen->setGeometry(0, 0, width(), height());
    m_pAboutScreen->show();
}

void CMainWindow::onSplashScreenDestroyed()
{
    m_pAboutScreen = nullptr;
}

// "launch" is the platform asking an already running instance to come forward.
void CMainWindow::onOssoEvent(const COssoContext::OssoEvent& event)
{
    if (event.method != QLatin1String("launch"))
        return;
    // Raises and activates through Qt, then asks the platform context to bring the window to the
    // top.
    raise();
    activateWindow();
    COssoContext::getInstance()->bringToTop();
}

} // namespace Orvik
