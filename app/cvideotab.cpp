#include "app/cvideotab.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "pages/cplaceholderpage.h"

namespace Orvik {

CVideoTab::CVideoTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CPlaceholderPage(tr("Video"), this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
    connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this, &CVideoTab::handleUrl);
}

void CVideoTab::handleUrl(const QUrl& url, const QVariant& /*data*/)
{
    if (url.scheme() != QLatin1String("searchengine") || url.host() != QLatin1String("searchvideo"))
        return;
    backToFirstPage();
}

void CVideoTab::backToFirstPage()
{
    while (hasBackAction()) {
        const int pagesBefore = count();
        const QWidget* pTopBefore = currentWidget();
        back();
        // A page that keeps its back action without leaving would hold the loop for ever.
        if (count() == pagesBefore && currentWidget() == pTopBefore)
            break;
    }
}

} // namespace Orvik
