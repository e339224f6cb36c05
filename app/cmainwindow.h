#ifndef ORVIK_CMAINWINDOW_H
#define ORVIK_CMAINWINDOW_H

#include "app/cmaintoolbar.h"
#include "core/cossocontext.h"

#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QVariant>

class QHBoxLayout;
class QMenu;

namespace Orvik {

class CMainScreen;
class CMainTitle;
class CMDToolButton;
class CPage;
class CSplashWindow;

// The one top-level window: the toolbar at the left, the title bar above the five tabs. It turns
// clicks and bus messages into tab changes, title updates, the two ways of filling the screen
// (maximized: the window covers the display; full-screen mode: the bars disappear as well) and
// the About screen.
class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainWindow(QWidget* parent = nullptr);

    CPage* currentPage() const;

    // Blanks the window for a moment, so that a large change of layout is never seen half-done.
    void beginHugeUpdate();

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onToolbarBtnClick(Orvik::CMainToolbar::Button id);
    void onToolbarBtnMaximizeClick();
    void onTitleBtnBackClick();
    void onTitleBtnFullScreenClick();
    void handleUrl(const QUrl& url, const QVariant& data);
    void currentTabChanged(int index);
    void currentPageChanged(int index);
    void updateTitle();
    void updateFullScreenMode();
    void onBtnBackFromFullScreenClick();
    void toggleFullScreen(bool on);
    void onHugeUpdateTimer();
    void openAboutScreen();
    void onSplashScreenDestroyed();
    void onOssoEvent(const Orvik::COssoContext::OssoEvent& event);

private:
    bool createToolbar(QHBoxLayout* pLayout);
    bool createScreen();
    bool createTitle(QHBoxLayout* pLayout);
    bool createBackFromFullScreenButton();
    bool createAboutAction();
    void onCurrentPageMoved();
    void selectTab(int index, CMainToolbar::Button button);
    void setWindowFullScreen(bool on);

    QWidget* m_pCentralWidget = nullptr;
    CMainToolbar* m_pToolbar = nullptr;
    CMainScreen* m_pScreen = nullptr;
    CMainTitle* m_pTitle = nullptr;
    CMDToolButton* m_pBtnBackFromFullScreen = nullptr;
    QMenu* m_pMenu = nullptr;
    CSplashWindow* m_pAboutScreen = nullptr;
    bool m_maximized = true;
    bool m_fullScreen = false;
    QTimer m_hugeUpdateTimer;
};

} // namespace Orvik

#endif
