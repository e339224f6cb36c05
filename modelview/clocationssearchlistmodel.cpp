/*
 * Turns each answer to a location search into rows of places, each with its name and coordinates.
 * Every state change of the request goes to requestStateChanged, which gives the answer to
 * takeAnswer with placeOf to build the rows and then calls announceEnd.
 */
#include "modelview/clocationssearchlistmodel.h"

namespace Orvik {

namespace {

CLocationInfo placeOf(const CSearchLocationsHttpResponse::Item& record)
{
    return CLocationInfo(record.name, record.latitude, record.longitude);
}

} // namespace

CLocationsSearchListModel::CLocationsSearchListModel(QObject* parent)
    : CAbstractListModel<CLocationInfo>(true, parent)
{
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CLocationsSearchListModel::requestStateChanged);
}

void CLocationsSearchListModel::search(const QString& location)
{
    restartFetching(m_request, [this, &location] { return m_request.prepare(location); });
}

QString CLocationsSearchListModel::rowText(const CLocationInfo& item) const
{
    return item.getName();
}

void CLocationsSearchListModel::requestStateChanged()
{
    // This runs on every state change of the request, not only when it finishes, and takeAnswer
    // gets the request itself so it can read the state.
    takeAnswer(m_request, placeOf);
    announceEnd(m_request);
}

} // namespace Orvik
