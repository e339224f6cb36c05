#include "pages/clocationssearchpage.h"

#include "core/checkptr.h"
#include "pages/clocationssearchlistview.h"
#include "pages/cmappage.h"
#include "pages/ctextpopuppage.h"
#include "protocol/clocationinfo.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orvik {

namespace {

const int MIN_SEARCH_LENGTH = 3;

} // namespace

CLocationsSearchPage::CLocationsSearchPage(QWidget* parent)
    : CPage(parent)
{
    auto* pLabel = new CMDLabel(tr("Location:"), this);
    MD_CHECK_PTR(pLabel);
    if (!pLabel)
        return;
    m_pLocationEdit = new CMDLineEdit(this);
    MD_CHECK_PTR(m_pLocationEdit);
    if (!m_pLocationEdit)
        return;
    auto* pButton = new CMDPushButton(tr("Search"), this);
    MD_CHECK_PTR(pButton);
    if (!pButton)
        return;
    connect(pButton, &CMDPushButton::clicked, this, &CLocationsSearchPage::onBtnSearchClick);

    auto* pSearchRow = new QWidget(this);
    MD_CHECK_PTR(pSearchRow);
    if (!pSearchRow)
        return;
    auto* pRowLayout = new QHBoxLayout(pSearchRow);
    MD_CHECK_PTR(pRowLayout);
    if (!pRowLayout)
        return;
    pRowLayout->addWidget(pLabel);
    pRowLayout->addWidget(m_pLocationEdit);
    pRowLayout->addWidget(pButton);

    m_pListView = new CLocationsSearchListView(this);
    MD_CHECK_PTR(m_pListView);
    if (!m_pListView)
        return;
    connect(m_pListView, &CLocationsSearchListView::clicked, this,
            &CLocationsSearchPage::itemClicked);

    pageLayout()->addWidget(pSearchRow);
    pageLayout()->addWidget(m_pListView);
}

QString CLocationsSearchPage::title() const
{
    return tr("Location search");
}

void CLocationsSearchPage::onBtnSearchClick()
{
    if (!m_pLocationEdit || !m_pListView)
        return;
    const QString location = m_pLocationEdit->text().simplified().toLower();
    if (location.length() >= MIN_SEARCH_LENGTH) {
        m_pListView->search(location);
        m_pListView->setEmptyText(tr("No Locations Found"));
        return;
    }
    auto* pPopup = new CTextPopupPage(tr("Please enter at least three symbols"), this);
    MD_CHECK_PTR(pPopup);
    if (pPopup)
        emit showPage(pPopup);
}

void CLocationsSearchPage::itemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const CLocationInfo place = index.data(Qt::UserRole).value<CLocationInfo>();
    CMapPage* pPage = CMapPage::createAt(place.getLatitude(), place.getLongitude(), this);
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik
