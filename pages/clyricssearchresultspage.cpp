/*
 * Builds a page of one lyrics search: a CLyricsSearchListView with a right-aligned "Fetch More"
 * button below it. The search methods are called by whoever opens the page, and the button asks
 * the list for the next PAGE_SIZE songs. A tapped song opens a CLyricViewPage through showPage. If
 * construction stops early, the list stays null and every method checks for that.
 */
#include "pages/clyricssearchresultspage.h"

#include "core/checkptr.h"
#include "pages/clyricssearchlistview.h"
#include "pages/clyricviewpage.h"
#include "protocol/clyricheader.h"
#include "ui/cmdpushbutton.h"

#include <QVBoxLayout>

namespace Orvik {

CLyricsSearchResultsPage::CLyricsSearchResultsPage(QWidget* parent)
    : CPage(parent)
{
    if (!pageLayout())
        return;
    m_pListView = new CLyricsSearchListView(this);
    MD_CHECK_PTR(m_pListView);
    if (!m_pListView)
        return;
    pageLayout()->addWidget(m_pListView);
    auto* pFetchMore = new CMDPushButton(tr("Fetch More"), this);
    MD_CHECK_PTR(pFetchMore);
    if (!pFetchMore)
        return;
    // A stretch of 0 with right alignment keeps the button at its own size on the right.
    pageLayout()->addWidget(pFetchMore, 0, Qt::AlignRight);
    connect(pFetchMore, &CMDPushButton::clicked, this,
            &CLyricsSearchResultsPage::onBtnFetchMoreClick);
    connect(m_pListView, &CLyricsSearchListView::clicked, this,
            &CLyricsSearchResultsPage::itemClicked);
}

QString CLyricsSearchResultsPage::title() const
{
    return tr("Search results");
}

// limit is passed through as given. Only "Fetch More" uses PAGE_SIZE itself.
void CLyricsSearchResultsPage::searchByPhrase(const QString& phrase, int limit)
{
    if (m_pListView)
        m_pListView->searchByPhrase(phrase, limit);
}

void CLyricsSearchResultsPage::searchByArtistTitle(const QString& artist, const QString& title,
                                                   int limit)
{
    if (m_pListView)
        m_pListView->searchByArtistTitle(artist, title, limit);
}

void CLyricsSearchResultsPage::onBtnFetchMoreClick()
{
    if (m_pListView)
        m_pListView->fetchNextPage(PAGE_SIZE);
}

void CLyricsSearchResultsPage::itemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Each row carries its CLyricHeader under Qt::UserRole.
    const CLyricHeader lyric = index.data(Qt::UserRole).value<CLyricHeader>();
    auto* pLyricPage = new CLyricViewPage(this);
    MD_CHECK_PTR(pLyricPage);
    if (!pLyricPage)
        return;
    // No language is given, so the lyric is fetched by artist, title and album only.
    pLyricPage->load(lyric.getArtist(), lyric.getTitle(), lyric.getAlbum(), QString());
    emit showPage(pLyricPage);
}

} // namespace Orvik
