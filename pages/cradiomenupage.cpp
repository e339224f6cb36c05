/*
 * Builds the radio tab's first page, a one-row menu list; a tap on the SHOUTcast row pushes a new
 * SHOUTcast menu page through the showPage signal, and a tap on any other row does nothing.
 */
#include "pages/cradiomenupage.h"

#include "core/checkptr.h"
#include "pages/cmenulistwidget.h"
#include "pages/cshoutcastmenupage.h"

#include <QVBoxLayout>

namespace Orvik {

CRadioMenuPage::CRadioMenuPage(QWidget* parent)
    : CPage(parent)
{
    m_pList = new CMenuListWidget({tr("SHOUTcast Radio")}, this);
    MD_CHECK_PTR(m_pList);
    if (!m_pList)
        return;
    connect(m_pList, &QListWidget::itemClicked, this, &CRadioMenuPage::itemClicked);
    pageLayout()->addWidget(m_pList);
}

QString CRadioMenuPage::title() const
{
    return tr("Internet Radio");
}

void CRadioMenuPage::itemClicked(QListWidgetItem* pItem)
{
    // Rows are matched by index against the Row enum, so the enum must follow the order of the
    // texts given to the list.
    if (!m_pList || m_pList->row(pItem) != ROW_SHOUTCAST)
        return;
    auto* pPage = new CShoutcastMenuPage();
    MD_CHECK_PTR(pPage);
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik
