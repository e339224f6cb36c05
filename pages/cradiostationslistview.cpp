/*
 * A list view that owns a station model and its row painter. Fetch and search calls go straight to
 * the model, and the model's fetchingStarted and fetchingComplete signals turn the view's busy
 * indicator on and off.
 */
#include "pages/cradiostationslistview.h"

#include "modelview/cradiostationitemdelegate.h"
#include "modelview/cradiostationslistmodel.h"
#include "pages/ownedmodel.h"

namespace Orvik {

CRadioStationsListView::CRadioStationsListView(QWidget* parent)
    : CMDListView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row painter elides every line to one, so all rows are the size of one.
    setUniformItemSizes(true);
    m_pModel = setOwnedModel<CRadioStationsListModel, CRadioStationItemDelegate>(this);
    // When the model or painter cannot be made, m_pModel stays null and nothing is connected; the
    // fetch calls then do nothing, and stations() returns an empty list.
    if (!m_pModel)
        return;
    connect(m_pModel, &CRadioStationsListModel::fetchingStarted, this,
            &CRadioStationsListView::onFetchingStarted);
    connect(m_pModel, &CRadioStationsListModel::fetchingComplete, this,
            &CRadioStationsListView::onFetchingComplete);
}

void CRadioStationsListView::fetchTopStations()
{
    if (m_pModel)
        m_pModel->fetchTopStations();
}

void CRadioStationsListView::fetchGenreStations(const QString& genre)
{
    if (m_pModel)
        m_pModel->fetchGenreStations(genre);
}

void CRadioStationsListView::searchStations(const QString& text)
{
    if (m_pModel)
        m_pModel->searchStations(text);
}

QList<CRadioStationHeader> CRadioStationsListView::stations() const
{
    // With no model the result is an empty list, so callers can loop over it without a check.
    return m_pModel ? m_pModel->getItems() : QList<CRadioStationHeader>();
}

void CRadioStationsListView::onFetchingStarted()
{
    showProgress(true);
}

void CRadioStationsListView::onFetchingComplete()
{
    showProgress(false);
}

} // namespace Orvik
