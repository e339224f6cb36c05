/*
 * Builds a page with one search row and a results list below it. A click on the search button runs
 * onBtnSearchClick, which hands the typed text to the list view. Tapping a result builds a
 * CMapPage centred on that place and asks for it through showPage. If construction stops early,
 * the members stay null, and both slots check for that.
 */
#include "pages/clocationssearchpage.h"

#include "core/checkptr.h"
#include "pages/clocationssearchlistview.h"
#include "pages/cmappage.h"
#include "pages/searchform.h"
#include "protocol/clocationinfo.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QVBoxLayout>

namespace Orvik {

CLocationsSearchPage::CLocationsSearchPage(QWidget* parent)
    : CPage(parent)
{
    CMDPushButton* pButton = nullptr;
    m_pLocationEdit = SearchForm::addSearchRow(this, pageLayout(), tr("Location:"), &pButton);
    if (!m_pLocationEdit)
        return;
    SearchForm::connectSearch(this, &CLocationsSearchPage::onBtnSearchClick, pButton,
                              {m_pLocationEdit});

    m_pListView = new CLocationsSearchListView(this);
    MD_CHECK_PTR(m_pListView);
    if (!m_pListView)
        return;
    connect(m_pListView, &CLocationsSearchListView::clicked, this,
            &CLocationsSearchPage::itemClicked);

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
    const QString location = SearchForm::typedSearchText(this, m_pLocationEdit);
    // Empty text starts no search and leaves the list as it was.
    if (location.isEmpty())
        return;
    m_pListView->search(location);
    // Only from the first search on does an empty result read as none found.
    m_pListView->setEmptyText(tr("No Locations Found"));
}

void CLocationsSearchPage::itemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Each row carries its CLocationInfo under Qt::UserRole.
    const CLocationInfo place = index.data(Qt::UserRole).value<CLocationInfo>();
    CMapPage* pPage = CMapPage::createAt(place.getLatitude(), place.getLongitude(), this);
    // createAt can return null, and then no page is shown.
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik
