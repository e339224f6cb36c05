#include "pages/cvideosearchlistview.h"

#include "core/checkptr.h"
#include "modelview/cvideosearchitemdelegate.h"
#include "modelview/cvideosearchlistmodel.h"

namespace Orvik {

CVideoSearchListView::CVideoSearchListView(QWidget* parent)
    : CMDListView(tr("No video found"), parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pModel = new CVideoSearchListModel(this);
    MD_CHECK_PTR(pModel);
    if (!pModel)
        return;
    auto* pDelegate = new CVideoSearchItemDelegate(this);
    MD_CHECK_PTR(pDelegate);
    if (!pDelegate)
        return;
    setModel(pModel);
    setItemDelegate(pDelegate);
    connect(pModel, &CVideoSearchListModel::fetchingStarted, this,
            &CVideoSearchListView::onFetchingStarted);
    connect(pModel, &CVideoSearchListModel::fetchingComplete, this,
            &CVideoSearchListView::onFetchingComplete);
}

void CVideoSearchListView::search(const QString& artist, const QString& title, int count)
{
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
