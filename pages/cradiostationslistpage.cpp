#include "pages/cradiostationslistpage.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cradiostationslistview.h"
#include "pages/ctextpopuppage.h"
#include "pages/radiotitleicon.h"
#include "protocol/cservicehosts.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orvik {

namespace {

const char STATION_PLAYLIST_PATH[] = "/sbin/tunein-station.pls?id=%1";
const int MINIMUM_SEARCH_LENGTH = 3;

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
    if (withSearchRow) {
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
    auto* pRow = new QWidget(this);
    MD_CHECK_PTR(pRow);
    if (!pRow)
        return false;
    auto* pRowLayout = new QHBoxLayout(pRow);
    MD_CHECK_PTR(pRowLayout);
    if (!pRowLayout)
        return false;
    auto* pLabel = new CMDLabel(tr("Text:"), pRow);
    MD_CHECK_PTR(pLabel);
    if (!pLabel)
        return false;
    m_pSearchText = new CMDLineEdit(pRow);
    MD_CHECK_PTR(m_pSearchText);
    if (!m_pSearchText)
        return false;
    auto* pButton = new CMDPushButton(tr("Search"), pRow);
    MD_CHECK_PTR(pButton);
    if (!pButton)
        return false;
    connect(pButton, &CMDPushButton::clicked, this, &CRadioStationsListPage::onBtnSearchClick);
    pRowLayout->addWidget(pLabel);
    pRowLayout->addWidget(m_pSearchText);
    pRowLayout->addWidget(pButton);
    pageLayout()->addWidget(pRow);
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
    const QString text = m_pSearchText->text().simplified().toLower();
    if (text.length() >= MINIMUM_SEARCH_LENGTH) {
        m_pView->searchStations(text);
        m_pView->setEmptyText(tr("No Stations Found"));
        return;
    }
    auto* pPopup = new CTextPopupPage(tr("Please enter at least three symbols"), this);
    MD_CHECK_PTR(pPopup);
    if (pPopup)
        emit showPage(pPopup);
}

void CRadioStationsListPage::itemClicked(const QModelIndex& index)
{
    if (!m_pView || !index.isValid())
        return;
    QList<CMediaInfo> items;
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
