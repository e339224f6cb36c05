/*
 * Builds a frameless list whose viewport does not fill its background, so the page behind shows
 * through. Rows are painted by a CMDListItemDelegate.
 */
#include "pages/cmenulistwidget.h"

#include "core/checkptr.h"
#include "modelview/cmdlistitemdelegate.h"

namespace Orvik {

CMenuListWidget::CMenuListWidget(const QStringList& rows, QWidget* pParent)
    : QListWidget(pParent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    auto* pDelegate = new CMDListItemDelegate(this);
    MD_CHECK_PTR(pDelegate);
    // Without the delegate the rows are never added, leaving an empty list.
    if (!pDelegate)
        return;
    setItemDelegate(pDelegate);
    addItems(rows);
}

} // namespace Orvik
