/*
 * A list view that owns a video search model and its row painter. Searches are passed to the
 * model, and the busy indicator shows between the model's fetchingStarted and fetchingComplete
 * signals. When results arrive, the view goes back to the first row.
 */
#include "pages/cvideosearchlistview.h"

#include "modelview/cvideosearchitemdelegate.h"
#include "modelview/cvideosearchlistmodel.h"
#include "pages/ownedmodel.h"

namespace Orvik {

CVideoSearchListView::CVideoSearchListView(QWidget* parent)
    : CMDListView(tr("No video found"), parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row painter elides every line to one, so all rows are the size of one.
    setUniformItemSizes(true);
    auto* pModel = setOwnedModel<CVideoSearchListModel, CVideoSearchItemDelegate>(this);
    if (!pModel)
        return;
    connect(pModel, &CVideoSearchListModel::fetchingStarted, this,
            &CVideoSearchListView::onFetchingStarted);
    connect(pModel, &CVideoSearchListModel::fetchingComplete, this,
            &CVideoSearchListView::onFetchingComplete);
}

void CVideoSearchListView::search(const QString& artist, const QString& title, int count)
{
    // The model is found again through model() rather than a stored pointer; if the view holds
    // another model or none, the search is dropped.
    if (auto* pModel = qobject_cast<CVideoSearchListModel*>(model()))
        pModel->search(artist, title, count);
}

void CVideoSearchListView::onFetchingStarted()
{
    showProgress(true);
}

void CVideoSearchListView::onFetchingComplete()
{
    showProgress(false);
    scrollToTop();
}

} // namespace Orvik
