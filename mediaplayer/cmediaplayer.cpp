/*
 * Runs the state machine that every concrete player shares. Each public slot checks the current
 * state, calls the matching do-operation, and changes state through setState only when that call
 * returns true. setState emits onStateChanged once for each real change, runs the position timer
 * only while playing, and zeroes the position outside playing and paused. The timer samples
 * queryPosition every 300 ms. The video widget is tracked through an event filter and its
 * destroyed signal. A display-off event queues a reset of a stopped or paused player.
 */
#include "mediaplayer/cmediaplayer.h"

#include <QDebug>
#include <QEvent>
#include <QWidget>

namespace Orvik {

namespace {

const int POSITION_INTERVAL_MS = 300;

void registerMetaTypes()
{
    // Each enum is registered under both spellings, so signals and slots whose signatures name the
    // type either way can pass it through queued connections.
    qRegisterMetaType<CMediaPlayer::State>("Orvik::CMediaPlayer::State");
    qRegisterMetaType<CMediaPlayer::State>("CMediaPlayer::State");
    qRegisterMetaType<CMediaPlayer::StateFlag>("Orvik::CMediaPlayer::StateFlag");
    qRegisterMetaType<CMediaPlayer::StateFlag>("CMediaPlayer::StateFlag");
}

} // namespace

CMediaPlayer::CMediaPlayer(QObject* parent)
    : QObject(parent)
{
    registerMetaTypes();
    m_positionTimer.setInterval(POSITION_INTERVAL_MS);
    connect(&m_metadata, &CMediaMetadata::onMetadata, this, &CMediaPlayer::onMetadata);
    connect(&m_positionTimer, &QTimer::timeout, this, &CMediaPlayer::onPositionUpdate);
    connect(COssoContext::getInstance(), &COssoContext::onOssoDisplayEvent, this,
            &CMediaPlayer::onOssoDisplayEvent);
}

void CMediaPlayer::setState(State state, StateFlag flag)
{
    // Identical state and flag emit nothing. A change of flag alone still emits and restarts the
    // timer, for example PLAYING/NONE becoming PLAYING/BUFFERING.
    if (state == m_state && flag == m_stateFlag)
        return;
    m_state = state;
    m_stateFlag = flag;
    // The timer is stopped first so that it runs again only if the new state is playing. The
    // position survives moves between playing and paused but is zeroed on entering stopped or
    // loaded.
    m_positionTimer.stop();
    if (!isPlayingOrPaused())
        m_position = 0;
    if (state == STATE_PLAYING)
        m_positionTimer.start();
    emit onStateChanged(state, flag);
}

bool CMediaPlayer::isPlayingOrPaused() const
{
    return m_state == STATE_PLAYING || m_state == STATE_PAUSED;
}

// Listeners learn the new address even when loading it fails.
void CMediaPlayer::load(const QString& url)
{
    // stop() does nothing when the player is already stopped. If doStop fails, the old state stays
    // but the new address is still taken and announced.
    stop();
    m_metadata.clear();
    m_url = url;
    emit onMediaChanged(url);
    if (doLoad(url))
        setState(STATE_LOADED, FLAG_NONE);
    else
        qWarning("CMediaPlayer::load: doLoad failed");
}

void CMediaPlayer::play()
{
    if (m_state == STATE_PLAYING)
        return;
    if (doPlay())
        setState(STATE_PLAYING, FLAG_NONE);
    else
        qWarning("CMediaPlayer::play: doPlay failed");
}

void CMediaPlayer::pause()
{
    // Pausing is valid only while playing or paused. An already paused player returns without
    // calling doPause.
    if (!isPlayingOrPaused()) {
        qWarning("CMediaPlayer::pause: invalid state: %d", m_state);
        return;
    }
    if (m_state == STATE_PAUSED)
        return;
    if (doPause())
        setState(STATE_PAUSED, FLAG_NONE);
    else
        qWarning("CMediaPlayer::pause: doPause failed");
}

void CMediaPlayer::stop()
{
    if (m_state == STATE_STOPPED)
        return;
    if (doStop())
        setState(STATE_STOPPED, FLAG_NONE);
    else
        qWarning("CMediaPlayer::stop: doStop failed");
}

void CMediaPlayer::seek(int position)
{
    if (!isPlayingOrPaused()) {
        qWarning("CMediaPlayer::seek: invalid state: %d", m_state);
        return;
    }
    // The target is stored at once, so readers see it before the next timer sample.
    if (doSeek(position))
        m_position = position;
    else
        qWarning("CMediaPlayer::seek: doSeek failed");
}

void CMediaPlayer::reset()
{
    // Unlike stop(), doReset runs from any state, stopped included, and success always ends in
    // STATE_STOPPED with no flag.
    if (doReset())
        setState(STATE_STOPPED, FLAG_NONE);
    else
        qWarning("CMediaPlayer::reset: doReset failed");
}

void CMediaPlayer::onEOF()
{
    stopWithFlag(FLAG_EOF, "CMediaPlayer::onEOF");
}

void CMediaPlayer::onError()
{
    stopWithFlag(FLAG_ERROR, "CMediaPlayer::onError");
}

// Unlike stop(), also from the stopped state: the flag tells why playback ended.
void CMediaPlayer::stopWithFlag(StateFlag flag, const char* caller)
{
    if (doStop())
        setState(STATE_STOPPED, flag);
    else
        qWarning("%s: doStop failed", caller);
}

void CMediaPlayer::onBuffering(bool buffering)
{
    // Buffering reports outside playing are dropped. While playing, only the flag changes.
    if (m_state == STATE_PLAYING)
        setState(STATE_PLAYING, buffering ? FLAG_BUFFERING : FLAG_NONE);
}

void CMediaPlayer::onPositionUpdate()
{
    samplePosition();
}

// A position of -1 keeps the last known one.
void CMediaPlayer::samplePosition()
{
    if (!isPlayingOrPaused()) {
        m_position = 0;
        return;
    }
    const int position = queryPosition();
    if (position != -1)
        m_position = position;
}

void CMediaPlayer::getProgress(int* pPosition, int* pDuration, bool* pValid,
                               bool* pSeekable) const
{
    // Duration is read from the metadata only while active. Valid also needs a non-negative
    // position and a duration of at least 1. For example, paused at 5000 with duration 0 reports
    // position 5000 but valid and seekable false.
    const bool active = isPlayingOrPaused();
    const int duration = active ? m_metadata.duration() : 0;
    const bool valid = active && m_position >= 0 && duration >= 1;
    if (pPosition)
        *pPosition = active ? m_position : 0;
    if (pDuration)
        *pDuration = duration;
    if (pValid)
        *pValid = valid;
    if (pSeekable)
        *pSeekable = valid && m_metadata.seekable() == CMediaMetadata::SEEKABLE_YES;
}

void CMediaPlayer::setVideoWidget(QWidget* pWidget)
{
    if (pWidget == m_pVideoWidget)
        return;
    // The old widget loses the filter and the destroyed connection before the new one gains them,
    // so only the current widget's events reach updateVideoGeometry. The concrete player then
    // hears of both widgets.
    QWidget* pOldWidget = m_pVideoWidget;
    if (pOldWidget) {
        pOldWidget->removeEventFilter(this);
        disconnect(pOldWidget, &QObject::destroyed, this, &CMediaPlayer::onVideoWidgetDestroyed);
    }
    m_pVideoWidget = pWidget;
    if (pWidget) {
        pWidget->installEventFilter(this);
        connect(pWidget, &QObject::destroyed, this, &CMediaPlayer::onVideoWidgetDestroyed);
    }
    videoWidgetChanged(pOldWidget, pWidget);
}

void CMediaPlayer::onVideoWidgetDestroyed(QObject* object)
{
    // Clearing through setVideoWidget(nullptr) also removes the filter and tells
    // videoWidgetChanged that the widget is gone.
    if (object == m_pVideoWidget)
        setVideoWidget(nullptr);
}

bool CMediaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pVideoWidget
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show
            || event->type() == QEvent::ParentChange))
        updateVideoGeometry();
    // Returns false so the widget still handles every event itself.
    return false;
}

// A player that is not playing gives its resources back while the display is off.
void CMediaPlayer::onOssoDisplayEvent(COssoContext::DisplayState displayState)
{
    // The reset is queued by slot name, so it runs after this handler returns, and reset must stay
    // invokable by that name.
    if (displayState == COssoContext::OSSO_DISPLAY_OFF
        && (m_state == STATE_STOPPED || m_state == STATE_PAUSED))
        QMetaObject::invokeMethod(this, "reset", Qt::QueuedConnection);
}

} // namespace Orvik
