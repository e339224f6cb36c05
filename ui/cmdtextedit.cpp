/*
 * A text view whose busy indicator belongs to the viewport and is painted over the text after the
 * base class has drawn it. While the indicator is shown, key presses and releases are dropped and
 * pointer events on the viewport are refused.
 */
#include "ui/cmdtextedit.h"

#include <QPainter>

namespace Orvik {

CMDTextEdit::CMDTextEdit(QWidget* pParent)
    : QTextEdit(pParent)
    , m_busy(viewport())
{
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
}

void CMDTextEdit::showProgress(bool show)
{
    m_busy.setShown(show);
}

void CMDTextEdit::keyPressEvent(QKeyEvent* pEvent)
{
    // A dropped key reaches neither this view nor the base class, so the text cannot change while
    // busy.
    if (!m_busy.isShown())
        QTextEdit::keyPressEvent(pEvent);
}

void CMDTextEdit::keyReleaseEvent(QKeyEvent* pEvent)
{
    if (!m_busy.isShown())
        QTextEdit::keyReleaseEvent(pEvent);
}

void CMDTextEdit::paintEvent(QPaintEvent* pEvent)
{
    QTextEdit::paintEvent(pEvent);
    if (m_busy.isDrawable()) {
        QPainter painter(viewport());
        m_busy.drawCentred(painter, viewport()->rect());
    }
}

bool CMDTextEdit::viewportEvent(QEvent* pEvent)
{
    // Returning false reports the event to Qt as unhandled by the viewport.
    if (m_busy.isShown() && CBusyIndicator::isPointerInput(pEvent->type()))
        return false;
    return QTextEdit::viewportEvent(pEvent);
}

} // namespace Orvik
