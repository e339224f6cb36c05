/*
 * Paints a label in three layers: the skin background, the label's own text, then the busy
 * indicator over both. The indicator's frame changes repaint the label itself.
 */
#include "ui/cmdlabel.h"

#include <QPainter>

namespace Orvik {

CMDLabel::CMDLabel(const QString& text, QWidget* pParent, Qt::WindowFlags flags)
    : CSkinnedWidget<QLabel>(text, pParent, flags)
    , m_busy(this)
{
    setAutoFillBackground(false);
    useWhiteText();
}

CMDLabel::CMDLabel(QWidget* pParent, Qt::WindowFlags flags)
    : CSkinnedWidget<QLabel>(pParent, flags)
    , m_busy(this)
{
    setAutoFillBackground(false);
    useWhiteText();
}

void CMDLabel::useWhiteText()
{
    QPalette whiteText = palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    setPalette(whiteText);
}

void CMDLabel::showProgress(bool show)
{
    m_busy.setShown(show);
}

void CMDLabel::paintEvent(QPaintEvent* pEvent)
{
    {
        // The scope ends this painter before QLabel opens its own on the same widget, since a
        // widget takes one active painter at a time.
        QPainter painter(this);
        paintBackground(painter);
    }
    QLabel::paintEvent(pEvent);
    if (m_busy.isDrawable()) {
        // This painter opens only after QLabel's has ended, for the same reason.
        QPainter painter(this);
        m_busy.drawCentred(painter, rect());
    }
}

} // namespace Orvik
