/*
 * Builds a list view that owns a location search model, drawn with the shared item delegate, and
 * passes the typed place name to it. The model's fetchingStarted and fetchingComplete signals turn
 * the view's busy indicator on and off around each search.
 */
#include "pages/clocationssearchlistview.h"

#include "modelview/clocationssearchlistmodel.h"
#include "modelview/cmdlistitemdelegate.h"
#include "pages/ownedmodel.h"

namespace Orvik {

// No text on the empty list before the first search.
CLocationsSearchListView::CLocationsSearchListView(QWidget* parent)
    : CMDListView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pModel = setOwnedModel<CLocationsSearchListModel, CMDListItemDelegate>(this);
    if (!pModel)
        return;
    connect(pModel, &CLocationsSearchListModel::fetchingStarted, this,
            &CLocationsSearchListView::onFetchingStarted);
    connect(pModel, &CLocationsSearchListModel::fetchingComplete, this,
            &CLocationsSearchListView::onFetchingComplete);
}

void CLocationsSearchListView::search(const QString& location)
{
    // With no model, or a model of another type, the search is dropped.
    if (auto* pModel = qobject_cast<CLocationsSearchListModel*>(model()))
        pModel->search(location);
}

void CLocationsSearchListView::onFetchingStarted()
{
    showProgress(true);
}

void CLocationsSearchListView::onFetchingComplete()
{
    showProgress(false);
}

} // namespace Orvik
