/*
 * Runs a tab as a stack of pages on a stacked widget. showPage() connects a page's close, show and
 * update signals to the tab's slots and then pushes it, so pages drive the stack themselves.
 * closePage() always pops the top widget. Title, icon, full-screen and back queries go to the
 * current page, and return empty or false when no page is shown. After each push or pop, a popup
 * on top keeps the page beneath it visible.
 */
#include "app/ctab.h"

#include "pages/cpage.h"

namespace Orvik {

CTab::CTab(QWidget* parent)
    : CMDStackedWidget(parent)
{
}

CPage* CTab::currentPage() const
{
    // Null when the stack is empty or the top widget is not a CPage.
    return qobject_cast<CPage*>(currentWidget());
}

QString CTab::title() const
{
    const CPage* pPage = currentPage();
    return pPage ? pPage->title() : QString();
}

QPixmap CTab::titleIcon() const
{
    const CPage* pPage = currentPage();
    return pPage ? pPage->titleIcon() : QPixmap();
}

bool CTab::isFullScreenAllowed() const
{
    const CPage* pPage = currentPage();
    return pPage && pPage->isFullScreenAllowed();
}

bool CTab::hasBackAction() const
{
    const CPage* pPage = currentPage();
    // A page without a back action still reports one when any page lies below it: with two pages,
    // count() is 2 > 1.
    return (pPage && pPage->hasBackAction()) || count() > 1;
}

void CTab::back()
{
    CPage* pPage = currentPage();
    // The page's own back action comes first; only without one is the page popped and deleted.
    if (pPage && pPage->hasBackAction())
        pPage->onBackAction();
    else if (count() > 1)
        closePage(true);
}

void CTab::showPage(CPage* page)
{
    if (!page)
        return;
    connect(page, &CPage::closePage, this, &CTab::closePage);
    connect(page, &CPage::showPage, this, &CTab::showPage);
    connect(page, &CPage::updateTitle, this, &CTab::updateTitle);
    connect(page, &CPage::updateBackAction, this, &CTab::updateBackAction);
    connect(page, &CPage::updateFullScreenAction, this, &CTab::updateFullScreenAction);
    pushWidget(page);
    showPageBelowPopup();
}

// Always the current page leaves, whichever page asked.
void CTab::closePage(bool deletePage)
{
    QWidget* pPage = currentWidget();
    if (!pPage)
        return;
    removeWidget(pPage);
    if (deletePage)
        delete pPage;
    showPageBelowPopup();
}

// A popup page is drawn over the page directly below it, so that one page stays visible.
void CTab::showPageBelowPopup()
{
    const CPage* pPage = currentPage();
    if (!pPage || !pPage->isPopup())
        return;
    const int index = indexOf(currentWidget());
    // index >= 1 skips a popup that is the only page, since nothing lies beneath it.
    if (index >= 1)
        widget(index - 1)->setVisible(true);
}

void CTab::updateTitle(CPage* page)
{
    if (page && page == currentPage())
        emit onTitleUpdate(this);
}

void CTab::updateBackAction(CPage* page)
{
    if (page && page == currentPage())
        emit onBackActionUpdate(this);
}

void CTab::updateFullScreenAction(CPage* page)
{
    if (page && page == currentPage())
        emit onFullScreenActionUpdate(this);
}

} // namespace Orvik
