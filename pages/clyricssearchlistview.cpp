/*
 * Builds a list view that owns a lyrics search model, drawn with its own item delegate. It
 * forwards the two kinds of search and the next-page request to that model. The model's fetching
 * signals drive the busy indicator. Each completed fetch also scrolls back to the first row.
 */
#include "pages/clyricssearchlistview.h"

#include "modelview/clyricssearchitemdelegate.h"
#include "modelview/clyricssearchlistmodel.h"
#include "pages/ownedmodel.h"

namespace Orvik {

namespace {

// Returns null for a missing model or one of another type, which turns each forwarding method
// below into a no-op.
CLyricsSearchListModel* lyricsModel(QAbstractItemModel* pModel)
{
    return qobject_cast<CLyricsSearchListModel*>(pModel);
}

} // namespace

// The empty text is set from the start, so even before any search an empty list reads as no lyrics
// found.
CLyricsSearchListView::CLyricsSearchListView(QWidget* parent)
    : CMDListView(tr("No lyrics found"), parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pModel = setOwnedModel<CLyricsSearchListModel, CLyricsSearchItemDelegate>(this);
    if (!pModel)
        return;
    connect(pModel, &CLyricsSearchListModel::fetchingStarted, this,
            &CLyricsSearchListView::onFetchingStarted);
    connect(pModel, &CLyricsSearchListModel::fetchingComplete, this,
            &CLyricsSearchListView::onFetchingComplete);
}

void CLyricsSearchListView::fetchNextPage(int limit)
{
    if (CLyricsSearchListModel* pModel = lyricsModel(model()))
        pModel->fetchNextPage(limit);
}

void CLyricsSearchListView::searchByPhrase(const QString& phrase, int limit)
{
    if (CLyricsSearchListModel* pModel = lyricsModel(model()))
        pModel->searchByPhrase(phrase, limit);
}

void CLyricsSearchListView::searchByArtistTitle(const QString& artist, const QString& title,
                                                int limit)
{
    if (CLyricsSearchListModel* pModel = lyricsModel(model()))
        pModel->searchByArtistTitle(artist, title, limit);
}

void CLyricsSearchListView::onFetchingStarted()
{
    showProgress(true);
}

void CLyricsSearchListView::onFetchingComplete()
{
    showProgress(false);
    // The next page replaces the rows shown, so the view goes back to its first row.
    scrollToTop();
}

} // namespace Orvik
