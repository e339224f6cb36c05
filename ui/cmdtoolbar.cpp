/*
 * Builds a skinned bar around a box layout in the given direction; setDirection changes that
 * layout in place and does nothing when the bar has no box layout.
 */
#include "ui/cmdtoolbar.h"

#include "core/checkptr.h"

namespace Orvik {

CMDToolBar::CMDToolBar(QBoxLayout::Direction direction, QWidget* pParent)
    : CSkinnedWidget<QWidget>(pParent)
{
    setAutoFillBackground(false);
    auto* pLayout = new QBoxLayout(direction);
    MD_CHECK_PTR(pLayout);
    if (pLayout)
        setLayout(pLayout);
}

void CMDToolBar::setDirection(QBoxLayout::Direction direction)
{
    if (auto* pLayout = qobject_cast<QBoxLayout*>(layout()))
        pLayout->setDirection(direction);
}

} // namespace Orvik
