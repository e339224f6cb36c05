/*
 * The SHOUTcast menu: five rows, and the row index picks the action. The help-video row sends a
 * play list of one video to the player through the URL dispatcher. Each other row builds a station
 * or genre list page, starts its fetch where one is due, and pushes the page with showPage. The
 * search page opens empty and waits for typed text.
 */
#include "pages/cshoutcastmenupage.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cradiogenreslistpage.h"
#include "pages/cmenulistwidget.h"
#include "pages/cradiostationslistpage.h"
#include "pages/radiotitleicon.h"
#include "protocol/cservicehosts.h"

#include <QVBoxLayout>

namespace Orvik {

namespace {

// The help video: a video of the video service, shown in the web video player.
const char HELP_VIDEO_ID[] = "vd-snow-radio";
// The artist and caption the player shows for the help video.
const char HELP_VIDEO_ARTIST[] = "Melodara";
const char HELP_VIDEO_CAPTION[] = "SHOUTcast Radio Help";

} // namespace

CShoutcastMenuPage::CShoutcastMenuPage(QWidget* parent)
    : CPage(parent)
{
    m_pList = new CMenuListWidget({tr("SHOUTcast Help Video"), tr("Most Popular Stations"),
                                   tr("Top Genres"), tr("All Genres"), tr("Search Stations")},
                                  this);
    MD_CHECK_PTR(m_pList);
    if (!m_pList)
        return;
    connect(m_pList, &QListWidget::itemClicked, this, &CShoutcastMenuPage::itemClicked);
    pageLayout()->addWidget(m_pList);
}

QString CShoutcastMenuPage::title() const
{
    return tr("SHOUTcast Radio");
}

QPixmap CShoutcastMenuPage::titleIcon() const
{
    return radioTitleIcon();
}

void CShoutcastMenuPage::itemClicked(QListWidgetItem* pItem)
{
    if (!m_pList)
        return;
    // Row numbers follow the Row enum, which must list the actions in the order of the texts given
    // to the menu list; a row outside the enum falls through to default.
    switch (m_pList->row(pItem)) {
    case ROW_HELP_VIDEO:
        playHelpVideo();
        break;
    case ROW_TOP_STATIONS:
        openTopStations();
        break;
    case ROW_TOP_GENRES:
        openGenres(true);
        break;
    case ROW_ALL_GENRES:
        openGenres(false);
        break;
    case ROW_SEARCH_STATIONS:
        openStationSearch();
        break;
    default:
        break;
    }
}

void CShoutcastMenuPage::playHelpVideo()
{
    CMediaInfo video;
    video.setArtist(QLatin1String(HELP_VIDEO_ARTIST));
    video.setTitle(QLatin1String(HELP_VIDEO_CAPTION));
    video.setUrl(CServiceHosts::videoPageUrl(QLatin1String(HELP_VIDEO_ID)));
    // A play list of this one video, starting at index 0.
    CUrlDispatcher::getInstance()->dispatch(QStringLiteral("mediaplayer://playvideo"),
                                            QVariant::fromValue(CPlayList({video}, 0)));
}

void CShoutcastMenuPage::openTopStations()
{
    auto* pPage = new CRadioStationsListPage(false);
    MD_CHECK_PTR(pPage);
    if (!pPage)
        return;
    // The fetch is started before the page is pushed; false builds the page without a search row
    // and with "No Stations Found" as its empty text.
    pPage->fetchTopStations();
    emit showPage(pPage);
}

void CShoutcastMenuPage::openGenres(bool topGenres)
{
    auto* pPage = new CRadioGenresListPage();
    MD_CHECK_PTR(pPage);
    if (!pPage)
        return;
    // One genre page type serves both rows; only the fetch differs.
    if (topGenres)
        pPage->fetchTopGenres();
    else
        pPage->fetchAllGenres();
    emit showPage(pPage);
}

void CShoutcastMenuPage::openStationSearch()
{
    auto* pPage = new CRadioStationsListPage(true);
    MD_CHECK_PTR(pPage);
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik
