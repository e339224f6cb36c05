/*
 * Makes a menu list: a frameless list widget over the page's own background, with the plain row
 * painter and one row for each text, added to the given layout.
 */
#include "pages/menulist.h"

#include "core/checkptr.h"
#include "modelview/cmdlistitemdelegate.h"

#include <QBoxLayout>
#include <QListWidget>

namespace Orvik {

QListWidget* createMenuList(QWidget* pPage, QBoxLayout* pLayout, const QStringList& rows)
{
    if (!pLayout)
        return nullptr;
    auto* pList = new QListWidget(pPage);
    MD_CHECK_PTR(pList);
    if (!pList)
        return nullptr;
    pList->setFrameShape(QFrame::NoFrame);
    // The viewport does not fill its background, so the page behind it shows through.
    pList->viewport()->setAutoFillBackground(false);
    auto* pDelegate = new CMDListItemDelegate(pList);
    MD_CHECK_PTR(pDelegate);
    if (!pDelegate)
        return pList;
    pList->setItemDelegate(pDelegate);
    pList->addItems(rows);
    pLayout->addWidget(pList);
    return pList;
}

} // namespace Orvik
