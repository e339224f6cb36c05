/*
 * Ties a progress animation to a widget's repaints. Frame changes call update() on the target,
 * setShown() starts and stops the animation, and the owner's paint code asks isDrawable() and then
 * drawCentred().
 */
#include "ui/cbusyindicator.h"

#include <QPainter>
#include <QWidget>

namespace Orvik {

CBusyIndicator::CBusyIndicator(QWidget* pRepaintTarget)
    : m_pRepaintTarget(pRepaintTarget)
    , m_animation(CAnimation::PROGRESS_ANIMATION)
{
    // The target is also the connection's context, so the lambda is disconnected when that widget
    // is destroyed.
    QObject::connect(&m_animation, &CAnimation::frameChanged, m_pRepaintTarget,
                     [pTarget = m_pRepaintTarget] { pTarget->update(); });
}

void CBusyIndicator::setShown(bool show)
{
    if (show == m_shown)
        return;
    m_shown = show;
    if (show)
        m_animation.start();
    else
        m_animation.stop();
    // The repaint on hide as well as show erases the last frame that was drawn.
    m_pRepaintTarget->update();
}

bool CBusyIndicator::isDrawable() const
{
    return m_shown && m_animation.currentFrameRect().isValid();
}

void CBusyIndicator::drawCentred(QPainter& painter, const QRect& area) const
{
    if (!isDrawable())
        return;
    const QSize frame = m_animation.currentFrameRect().size();
    // Integer division truncates toward zero, as the layout of the indicator expects.
    const QPoint offset((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
    m_animation.draw(&painter, area.topLeft() + offset);
}

bool CBusyIndicator::isPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ScrollPrepare:
    case QEvent::ContextMenu:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace Orvik
