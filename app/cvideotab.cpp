#include "app/cvideotab.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "pages/cvideosearchpage.h"
#include "pages/cvideosearchresultspage.h"

namespace Orvik {

CVideoTab::CVideoTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CVideoSearchPage(this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
    connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this, &CVideoTab::handleUrl);
}

// A video search asked for elsewhere opens its results straight above the search form.
void CVideoTab::handleUrl(const QUrl& url, const QVariant& /*data*/)
{
    if (url.scheme() != QLatin1String("searchengine") || url.host() != QLatin1String("searchvideo"))
        return;
    backToFirstPage();
    auto* pResults = new CVideoSearchResultsPage(this);
    MD_CHECK_PTR(pResults);
    if (!pResults)
        return;
    pResults->search(CUrlDispatcher::queryValue(url, QStringLiteral("artist")),
                     CUrlDispatcher::queryValue(url, QStringLiteral("title")),
                     CVideoSearchResultsPage::MAX_VIDEOS);
    showPage(pResults);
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
