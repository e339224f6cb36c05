/*
 * Animates a horizontal image strip. setAnimation() loads the strip and sets the frame count and
 * timer interval. start() runs the timer, and each timeout advances the frame index with
 * wrap-around and signals a repaint. draw() copies the current frame's slice of the strip. The
 * frame index is the state shared between the timer and drawing, and stopping a running animation
 * resets it to 0.
 */
#include "ui/canimation.h"

#include <QPainter>

namespace Orvik {

CAnimation::Descriptor::Descriptor(const QString& fileName, int framesCount, int interval)
    : fileName(fileName)
    , framesCount(framesCount)
    , interval(interval)
{
}

const CAnimation::Descriptor CAnimation::PROGRESS_ANIMATION(
    QStringLiteral(":/res_ui/img/progress_anim.png"), 8, 1000);

CAnimation::CAnimation(QObject* pParent)
    : QObject(pParent)
{
    connect(&m_timer, &QTimer::timeout, this, &CAnimation::onTimeout);
}

CAnimation::CAnimation(const QString& fileName, int framesCount, int interval, QObject* pParent)
    : CAnimation(pParent)
{
    setAnimation(fileName, framesCount, interval);
}

CAnimation::CAnimation(const Descriptor& descriptor, QObject* pParent)
    : CAnimation(pParent)
{
    setAnimation(descriptor);
}

bool CAnimation::setAnimation(const QString& fileName, int framesCount, int interval)
{
    // Stopping first keeps the timer from running while the strip and count are replaced.
    stop();
    setFramesCount(framesCount);
    setInterval(interval);
    // A failed load leaves m_strip null, so currentFrameRect() is null and start() returns false.
    return m_strip.load(fileName);
}

bool CAnimation::setAnimation(const Descriptor& descriptor)
{
    return setAnimation(descriptor.fileName, descriptor.framesCount, descriptor.interval);
}

void CAnimation::setFramesCount(int framesCount)
{
    Q_ASSERT_X(framesCount > 0, "CAnimation::setFramesCount", "framesCount > 0");
    m_framesCount = framesCount;
}

void CAnimation::setInterval(int interval)
{
    Q_ASSERT_X(interval >= 0, "CAnimation::setInterval", "interval >= 0");
    m_timer.setInterval(interval);
}

bool CAnimation::start()
{
    stop();
    // After stop() the index is 0. This fails on a null strip, or when the frame width comes out
    // as 0, as with a 7-pixel-wide strip split into 8 frames.
    if (!currentFrameRect().isValid())
        return false;
    m_timer.start();
    emit started();
    return true;
}

void CAnimation::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    // The index resets and stopped() fires only when the timer was running.
    m_currentFrame = 0;
    emit stopped();
}

QRect CAnimation::currentFrameRect() const
{
    if (m_strip.isNull() || m_currentFrame < 0 || m_currentFrame >= m_framesCount)
        return QRect();
    // A 320 x 40 strip of 8 frames gives frame 3 as the 40-wide rect at x = 120.
    const int frameWidth = m_strip.width() / m_framesCount;
    return QRect(frameWidth * m_currentFrame, 0, frameWidth, m_strip.height());
}

void CAnimation::draw(QPainter* pPainter, const QPoint& topLeft) const
{
    const QRect frame = currentFrameRect();
    if (frame.isValid())
        pPainter->drawImage(topLeft, m_strip, frame);
}

void CAnimation::draw(QPainter* pPainter, const QRect& target) const
{
    const QRect frame = currentFrameRect();
    if (frame.isValid())
        pPainter->drawImage(target, m_strip, frame);
}

void CAnimation::onTimeout()
{
    // ">=" rather than "==": the frame count may have been lowered while running.
    if (++m_currentFrame >= m_framesCount)
        m_currentFrame = 0;
    // A single frame never changes, so no repaint is requested.
    if (m_framesCount > 1)
        emit frameChanged();
}

} // namespace Orvik
