#include "modelview/clyricssearchlistmodel.h"

namespace Orvik {

namespace {

CLyricHeader lyricOf(const CSearchLyricsHttpResponse::Item& record)
{
    return CLyricHeader(record.title, record.artist, record.album);
}

} // namespace

CLyricsSearchListModel::CLyricsSearchListModel(QObject* parent)
    : CAbstractListModel<CLyricHeader>(true, parent)
{
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CLyricsSearchListModel::requestStateChanged);
}

void CLyricsSearchListModel::searchByPhrase(const QString& phrase, int limit)
{
    m_request.cancel();
    m_request.prepare(phrase);
    startSearch(limit);
}

void CLyricsSearchListModel::searchByArtistTitle(const QString& artist, const QString& title,
                                                 int limit)
{
    m_request.cancel();
    m_request.prepare(artist, title);
    startSearch(limit);
}

// A new search pages from its own start, whatever the search before had reached.
void CLyricsSearchListModel::startSearch(int limit)
{
    removeAllRows();
    m_page = NO_PAGE;
    m_allFetched = false;
    fetchNextPage(limit);
}

void CLyricsSearchListModel::fetchNextPage(int limit)
{
    if (m_request.getState() == CHttpTransaction::STATE_INPROGRESS || m_allFetched)
        return;
    m_limit = limit;
    // The start sent is the number of the page, not of its first result.
    if (m_request.buildUrl(uint(m_page + 1), uint(limit)) != CHttpTransaction::RESULT_OK)
        return;
    startFetching(m_request);
}

QString CLyricsSearchListModel::rowText(const CLyricHeader& item) const
{
    return item.getArtist() + QStringLiteral(" - ") + item.getTitle();
}

void CLyricsSearchListModel::requestStateChanged()
{
    if (isEmptyLaterPage())
        m_allFetched = true;
    else if (takeAnswer(m_request, lyricOf))
        countPage(m_request.getResponse()->getItems().size());
    announceEnd(m_request);
}

// The page after an exactly full last page holds nothing: the rows on view stay, and the
// results end there.
bool CLyricsSearchListModel::isEmptyLaterPage() const
{
    const CSearchLyricsHttpResponse* pAnswer = goodAnswer(m_request);
    return m_page != NO_PAGE && pAnswer && pAnswer->getItems().isEmpty();
}

void CLyricsSearchListModel::countPage(int resultCount)
{
    ++m_page;
    if (resultCount < m_limit)
        m_allFetched = true;
}

} // namespace Orvik
