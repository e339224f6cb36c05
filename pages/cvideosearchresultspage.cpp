/*
 * A page of video search results. Search requests go to the list view. A tapped row turns every
 * found video into a player entry and dispatches the whole list to the video player, starting at
 * the tapped row.
 */
#include "pages/cvideosearchresultspage.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "modelview/cvideosearchlistmodel.h"
#include "pages/cvideosearchlistview.h"
#include "protocol/cservicehosts.h"

#include <QVBoxLayout>

namespace Orvik {

namespace {

const char PLAY_VIDEO_URL[] = "mediaplayer://playvideo";

// Turns one result into a player entry; its URL is built by videoPageUrl from the video's id.
CMediaInfo mediaOf(const CVideoHeader& video)
{
    CMediaInfo media;
    media.setTitle(video.getSearchTitle());
    media.setArtist(video.getSearchArtist());
    media.setUrl(CServiceHosts::videoPageUrl(video.getVideoId()));
    return media;
}

} // namespace

CVideoSearchResultsPage::CVideoSearchResultsPage(QWidget* parent)
    : CPage(parent)
{
    if (!pageLayout())
        return;
    m_pListView = new CVideoSearchListView(this);
    MD_CHECK_PTR(m_pListView);
    if (!m_pListView)
        return;
    connect(m_pListView, &CVideoSearchListView::clicked, this,
            &CVideoSearchResultsPage::itemClicked);
    pageLayout()->addWidget(m_pListView);
}

QString CVideoSearchResultsPage::title() const
{
    return tr("Search results");
}

void CVideoSearchResultsPage::search(const QString& artist, const QString& title, int count)
{
    if (m_pListView)
        m_pListView->search(artist, title, count);
}

void CVideoSearchResultsPage::itemClicked(const QModelIndex& index)
{
    if (!m_pListView || !index.isValid())
        return;
    // The videos are read from the view's model; if that model is not a video search model, the
    // tap is ignored.
    const auto* pModel = qobject_cast<const CVideoSearchListModel*>(m_pListView->model());
    if (!pModel)
        return;
    QList<CMediaInfo> items;
    for (const CVideoHeader& video : pModel->getItems())
        items.append(mediaOf(video));
    // index.row() as the start relies on the rows following the order of getItems().
    CUrlDispatcher::getInstance()->dispatch(QString::fromLatin1(PLAY_VIDEO_URL),
                                            QVariant::fromValue(CPlayList(items, index.row())));
}

} // namespace Orvik
