/*
 * A page that holds the station list view, with a search row above it when asked. Fetch calls are
 * passed on to the view. The Search button, or Return in the field, reads the typed text and
 * starts a search. A tapped row builds a play list of every listed station, each pointing at its
 * playlist address by id, and hands it to the URL dispatcher to play from the tapped row.
 */
#include "pages/cradiostationslistpage.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cradiostationslistview.h"
#include "pages/radiotitleicon.h"
#include "pages/searchform.h"
#include "protocol/cservicehosts.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QVBoxLayout>

namespace Orvik {

namespace {

// The station's numeric id fills %1; for example, id 42 gives "/sbin/tunein-station.pls?id=42",
// which radioUrl turns into a full address.
const char STATION_PLAYLIST_PATH[] = "/sbin/tunein-station.pls?id=%1";

QString playlistUrl(const CRadioStationHeader& station)
{
    return CServiceHosts::radioUrl(
        QString::fromLatin1(STATION_PLAYLIST_PATH).arg(QString::number(station.getId())));
}

} // namespace

CRadioStationsListPage::CRadioStationsListPage(bool withSearchRow, QWidget* parent)
    : CPage(parent)
{
    QVBoxLayout* pLayout = pageLayout();
    if (!pLayout)
        return;
    m_pView = new CRadioStationsListView(this);
    MD_CHECK_PTR(m_pView);
    if (!m_pView)
        return;
    // A page with a search row gets no empty text here, so no "No Stations Found" shows before any
    // search; onBtnSearchClick sets it after the first search.
    if (withSearchRow) {
        // If the row cannot be built, the view is neither connected nor added to the layout.
        if (!addSearchRow())
            return;
    } else {
        m_pView->setEmptyText(tr("No Stations Found"));
    }
    connect(m_pView, &CRadioStationsListView::clicked, this, &CRadioStationsListPage::itemClicked);
    pLayout->addWidget(m_pView);
}

// "Text:", the line edit and "Search" side by side, above the list.
bool CRadioStationsListPage::addSearchRow()
{
    CMDPushButton* pButton = nullptr;
    m_pSearchText = SearchForm::addSearchRow(this, pageLayout(), tr("Text:"), &pButton);
    if (!m_pSearchText)
        return false;
    SearchForm::connectSearch(this, &CRadioStationsListPage::onBtnSearchClick, pButton,
                              {m_pSearchText});
    return true;
}

QString CRadioStationsListPage::title() const
{
    return tr("Radio Stations");
}

QPixmap CRadioStationsListPage::titleIcon() const
{
    return radioTitleIcon();
}

void CRadioStationsListPage::fetchTopStations()
{
    if (m_pView)
        m_pView->fetchTopStations();
}

void CRadioStationsListPage::fetchGenreStations(const QString& genre)
{
    if (m_pView)
        m_pView->fetchGenreStations(genre);
}

void CRadioStationsListPage::onBtnSearchClick()
{
    if (!m_pSearchText || !m_pView)
        return;
    // An empty result means typedSearchText refused the text (for example "ab") and has already
    // shown its notice, so nothing more is done.
    const QString text = SearchForm::typedSearchText(this, m_pSearchText);
    if (text.isEmpty())
        return;
    m_pView->searchStations(text);
    m_pView->setEmptyText(tr("No Stations Found"));
}

void CRadioStationsListPage::itemClicked(const QModelIndex& index)
{
    if (!m_pView || !index.isValid())
        return;
    QList<CMediaInfo> items;
    // Every station goes into the play list, not only the tapped one, so the player can move on to
    // its neighbours; index.row() then picks the start, which relies on the rows following the
    // order of stations().
    for (const CRadioStationHeader& station : m_pView->stations()) {
        CMediaInfo item;
        item.setUrl(playlistUrl(station));
        item.setStationName(station.getName());
        items.append(item);
    }
    CUrlDispatcher::getInstance()->dispatch(
        QStringLiteral("mediaplayer://playradio"),
        QVariant::fromValue(CPlayList(items, index.row())));
}

} // namespace Orvik
