/*
 * Lists radio genre names as plain strings, and each row's text is the name itself. The two fetch
 * methods differ only in how they prepare the request. Every answer goes through genreOf, which
 * keeps only each record's name.
 */
#include "modelview/cradiogenreslistmodel.h"

namespace Orvik {

namespace {

QString genreOf(const CSearchShoutcastRadioGenreHttpResponse::Item& record)
{
    return record.name;
}

} // namespace

CRadioGenresListModel::CRadioGenresListModel(QObject* parent)
    : CAbstractListModel<QString>(true, parent)
{
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CRadioGenresListModel::requestStateChanged);
}

void CRadioGenresListModel::fetchAllGenres()
{
    restartFetching(m_request, [this] { return m_request.prepareAllGenres(); });
}

void CRadioGenresListModel::fetchTopGenres()
{
    restartFetching(m_request, [this] { return m_request.prepareTopGenres(); });
}

QString CRadioGenresListModel::rowText(const QString& item) const
{
    return item;
}

void CRadioGenresListModel::requestStateChanged()
{
    // This runs on every state change of the shared request.
    takeAnswer(m_request, genreOf);
    announceEnd(m_request);
}

} // namespace Orvik
