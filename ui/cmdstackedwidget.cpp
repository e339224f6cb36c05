#include "ui/cmdstackedwidget.h"

namespace Orvik {

CMDStackedWidget::CMDStackedWidget(QWidget* pParent)
    : CSkinnedWidget<QStackedWidget>(pParent)
{
    setAutoFillBackground(false);
}

void CMDStackedWidget::pushWidget(QWidget* pWidget)
{
    addWidget(pWidget);
    setCurrentWidget(pWidget);
}

void CMDStackedWidget::removeCurrentWidget()
{
    QWidget* pCurrent = currentWidget();
    if (!pCurrent)
        return;
    removeWidget(pCurrent);
    // A page usually asks for its own removal from one of its slots, so it is deleted only once
    // control has left it.
    pCurrent->deleteLater();
}

} // namespace Orvik
