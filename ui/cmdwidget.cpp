/*
 * Paints the skin or brush background, then the busy indicator centred over the whole widget;
 * showProgress() only switches the indicator on or off.
 */
#include "ui/cmdwidget.h"

#include <QPainter>

namespace Orvik {

CMDWidget::CMDWidget(QWidget* pParent)
    : CSkinnedWidget<QWidget>(pParent)
    , m_busy(this)
{
    setAutoFillBackground(false);
}

void CMDWidget::showProgress(bool show)
{
    m_busy.setShown(show);
}

void CMDWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    m_busy.drawCentred(painter, rect());
}

} // namespace Orvik
