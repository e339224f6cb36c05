/*
 * Lists the stations of the radio directory, turning each record of an answer into a station
 * header through stationOf, with the station name as the row text. The top, genre and text
 * searches share one request, so each fetch method only chooses how restartFetching prepares it.
 * Each state change passes the request to takeAnswer and then to announceEnd.
 */
#include "modelview/cradiostationslistmodel.h"

namespace Orvik {

namespace {

CRadioStationHeader stationOf(const CSearchShoutcastRadioStationsHttpResponse::Item& record)
{
    return CRadioStationHeader(record.name, record.id, record.br, record.genre, record.ct,
                               record.lc);
}

} // namespace

CRadioStationsListModel::CRadioStationsListModel(QObject* parent)
    : CAbstractListModel<CRadioStationHeader>(true, parent)
{
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CRadioStationsListModel::requestStateChanged);
}

void CRadioStationsListModel::fetchTopStations()
{
    restartFetching(m_request, [this] { return m_request.prepareTop500(); });
}

void CRadioStationsListModel::fetchGenreStations(const QString& genre)
{
    // The genre is captured by reference, so the callback relies on restartFetching calling it
    // while the caller's string still exists.
    restartFetching(m_request, [this, &genre] { return m_request.prepareByGenre(genre); });
}

void CRadioStationsListModel::searchStations(const QString& text)
{
    restartFetching(m_request, [this, &text] { return m_request.prepareSearch(text); });
}

QString CRadioStationsListModel::rowText(const CRadioStationHeader& item) const
{
    return item.getName();
}

void CRadioStationsListModel::requestStateChanged()
{
    takeAnswer(m_request, stationOf);
    announceEnd(m_request);
}

} // namespace Orvik
