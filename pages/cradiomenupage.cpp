#include "pages/cradiomenupage.h"

#include "core/checkptr.h"
#include "pages/cshoutcastmenupage.h"
#include "pages/menulist.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace Orvik {

CRadioMenuPage::CRadioMenuPage(QWidget* parent)
    : CPage(parent)
{
    m_pList = createMenuList(this, pageLayout(), {tr("SHOUTcast Radio")});
    if (m_pList)
        connect(m_pList, &QListWidget::itemClicked, this, &CRadioMenuPage::itemClicked);
}

QString CRadioMenuPage::title() const
{
    return tr("Internet Radio");
}

void CRadioMenuPage::itemClicked(QListWidgetItem* pItem)
{
    if (!m_pList || m_pList->row(pItem) != ROW_SHOUTCAST)
        return;
    auto* pPage = new CShoutcastMenuPage();
    MD_CHECK_PTR(pPage);
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik
