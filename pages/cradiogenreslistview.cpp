/*
 * Shows the radio genres model through the program's list delegate, with "No Genres Found" for an
 * empty list. The model's fetch start and end show and hide the progress display. Fetch requests
 * are passed on only when the model exists.
 */
#include "pages/cradiogenreslistview.h"

#include "modelview/cmdlistitemdelegate.h"
#include "modelview/cradiogenreslistmodel.h"
#include "pages/ownedmodel.h"

namespace Orvik {

CRadioGenresListView::CRadioGenresListView(QWidget* parent)
    : CMDListView(tr("No Genres Found"), parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Returns the model that was set up, or null; on null no signals are connected and both fetch
    // methods do nothing.
    m_pModel = setOwnedModel<CRadioGenresListModel, CMDListItemDelegate>(this);
    if (!m_pModel)
        return;
    connect(m_pModel, &CRadioGenresListModel::fetchingStarted, this,
            &CRadioGenresListView::onFetchingStarted);
    connect(m_pModel, &CRadioGenresListModel::fetchingComplete, this,
            &CRadioGenresListView::onFetchingComplete);
}

void CRadioGenresListView::fetchAllGenres()
{
    if (m_pModel)
        m_pModel->fetchAllGenres();
}

void CRadioGenresListView::fetchTopGenres()
{
    if (m_pModel)
        m_pModel->fetchTopGenres();
}

void CRadioGenresListView::onFetchingStarted()
{
    showProgress(true);
}

void CRadioGenresListView::onFetchingComplete()
{
    showProgress(false);
}

} // namespace Orvik
