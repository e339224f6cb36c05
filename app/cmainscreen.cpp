/*
 * Holds the five tabs in one stack and is the only way the main window reads and follows the
 * visible tab. Each getter asks the current tab and answers empty, null or false when the stack
 * holds no tab. Every tab's signals come here first. Page changes pass on from all tabs, while
 * title, back-action and full-screen changes pass on only from the visible tab.
 */
#include "app/cmainscreen.h"

#include "app/ccommunitytab.h"
#include "app/clibrarytab.h"
#include "app/cmediaplayertab.h"
#include "app/cradiotab.h"
#include "app/cvideotab.h"
#include "core/checkptr.h"
#include "pages/cpage.h"

namespace Orvik {

CMainScreen::CMainScreen(QWidget* parent)
    : CMDStackedWidget(parent)
{
    // In stack order; the building stops at the first tab that cannot be made.
    if (addNewTab<CLibraryTab>() && addNewTab<CMediaPlayerTab>() && addNewTab<CCommunityTab>()
        && addNewTab<CVideoTab>())
        addNewTab<CRadioTab>();
    // Connected before the explicit index change below, so any switch it causes is already
    // re-emitted as currentTabChanged.
    connect(this, &QStackedWidget::currentChanged, this, &CMainScreen::currentTabChanged);
    setCurrentIndex(TAB_LIBRARY);
    setBrush(QBrush(Qt::black));
}

template <class Tab>
bool CMainScreen::addNewTab()
{
    auto* pTab = new Tab(this);
    MD_CHECK_PTR(pTab);
    addTab(pTab);
    // False only when the tab could not be made; addTab has already ignored the null pointer, and
    // the constructor's chain stops here.
    return pTab != nullptr;
}

void CMainScreen::addTab(CTab* tab)
{
    if (!tab)
        return;
    addWidget(tab);
    // qOverload picks the private slots that take the sending tab, since the public signals of the
    // same names take none.
    connect(tab, &QStackedWidget::currentChanged, this, &CMainScreen::currentPageChanged);
    connect(tab, &CTab::onTitleUpdate, this, qOverload<CTab*>(&CMainScreen::onTitleUpdate));
    connect(tab, &CTab::onBackActionUpdate, this,
            qOverload<CTab*>(&CMainScreen::onBackActionUpdate));
    connect(tab, &CTab::onFullScreenActionUpdate, this,
            qOverload<CTab*>(&CMainScreen::onFullScreenActionUpdate));
}

CTab* CMainScreen::currentTab() const
{
    return qobject_cast<CTab*>(currentWidget());
}

CPage* CMainScreen::currentPage() const
{
    const CTab* pTab = currentTab();
    return pTab ? pTab->currentPage() : nullptr;
}

QString CMainScreen::title() const
{
    const CTab* pTab = currentTab();
    return pTab ? pTab->title() : QString();
}

QPixmap CMainScreen::titleIcon() const
{
    const CTab* pTab = currentTab();
    return pTab ? pTab->titleIcon() : QPixmap();
}

bool CMainScreen::isFullScreenAllowed() const
{
    const CTab* pTab = currentTab();
    return pTab && pTab->isFullScreenAllowed();
}

bool CMainScreen::hasBackAction() const
{
    const CTab* pTab = currentTab();
    return pTab && pTab->hasBackAction();
}

void CMainScreen::back()
{
    if (CTab* pTab = currentTab())
        pTab->back();
}

void CMainScreen::onTitleUpdate(CTab* tab)
{
    // A hidden tab's update is dropped; the window refreshes the title anyway when that tab
    // becomes current, through currentTabChanged.
    if (tab && tab == currentTab())
        emit onTitleUpdate();
}

void CMainScreen::onBackActionUpdate(CTab* tab)
{
    if (tab && tab == currentTab())
        emit onBackActionUpdate();
}

void CMainScreen::onFullScreenActionUpdate(CTab* tab)
{
    if (tab && tab == currentTab())
        emit onFullScreenActionUpdate();
}

} // namespace Orvik
