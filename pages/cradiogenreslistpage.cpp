/*
 * Puts one genre list view into the page layout and forwards the fetch requests to it. A click on
 * a valid row builds a stations page, starts loading the genre stored under Qt::UserRole of that
 * row, and passes the new page on through showPage().
 */
#include "pages/cradiogenreslistpage.h"

#include "core/checkptr.h"
#include "pages/cradiogenreslistview.h"
#include "pages/cradiostationslistpage.h"
#include "pages/radiotitleicon.h"

#include <QVBoxLayout>

namespace Orvik {

CRadioGenresListPage::CRadioGenresListPage(QWidget* parent)
    : CPage(parent)
{
    QVBoxLayout* pLayout = pageLayout();
    if (!pLayout)
        return;
    m_pView = new CRadioGenresListView(this);
    MD_CHECK_PTR(m_pView);
    if (!m_pView)
        return;
    connect(m_pView, &CRadioGenresListView::clicked, this, &CRadioGenresListPage::itemClicked);
    pLayout->addWidget(m_pView);
}

QString CRadioGenresListPage::title() const
{
    return tr("Radio Genres");
}

QPixmap CRadioGenresListPage::titleIcon() const
{
    return radioTitleIcon();
}

void CRadioGenresListPage::fetchAllGenres()
{
    if (m_pView)
        m_pView->fetchAllGenres();
}

void CRadioGenresListPage::fetchTopGenres()
{
    if (m_pView)
        m_pView->fetchTopGenres();
}

void CRadioGenresListPage::itemClicked(const QModelIndex& index)
{
    // A click away from any row gives an invalid index and is ignored.
    if (!index.isValid())
        return;
    auto* pPage = new CRadioStationsListPage(false);
    MD_CHECK_PTR(pPage);
    if (!pPage)
        return;
    // The genre key comes from the row's Qt::UserRole data, not from its displayed text.
    pPage->fetchGenreStations(index.data(Qt::UserRole).toString());
    emit showPage(pPage);
}

} // namespace Orvik
