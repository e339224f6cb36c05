/*
 * A bar of elapsed time, a slider from 0 to 100 percent and the total time, refreshed once a
 * second while the active player plays and again on each state change. A value set by the user is
 * emitted as onProgressChanged. A value set from the player's position is fenced by m_updating, so
 * it is not mistaken for a seek. formatTime turns milliseconds into mm:ss, or hh:mm:ss from one
 * hour up.
 */
#include "pages/cmediaplayerprogress.h"

#include "core/checkptr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSlider>

namespace Orvik {

namespace {

const int REFRESH_INTERVAL_MS = 1000;
const int PERCENT = 100;
const int SIDE_MARGIN = 10;
// Shown before any media and wherever a time is not known.
const QString NO_TIME = QStringLiteral("00:00");
// The played part of the groove in the program's accent colour.
const QColor ACCENT(0x26, 0xc2, 0xb4);

const qint64 MS_PER_SECOND = 1000;
const qint64 SECONDS_PER_MINUTE = 60;
const qint64 SECONDS_PER_HOUR = 3600;
const int MIN_DIGITS = 2;

// Pads to at least two digits, for example 5 gives "05", while 123 stays "123".
QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(MIN_DIGITS, QLatin1Char('0'));
}

void setTimeLabel(QLabel* pLabel, qint64 ms)
{
    pLabel->setText(QStringLiteral("<font color='white'><b>%1</b></font>").arg(formatTime(ms)));
}

// In 64 bits: a position of several hours in milliseconds times 100 no longer fits an int.
int percentOf(qint64 position, qint64 duration)
{
    if (duration < 1)
        return 0;
    // Clamped to 0..100, for example 90000 of 360000 ms gives 25. A duration below 1 gives 0.
    return int(qBound<qint64>(0, position * PERCENT / duration, PERCENT));
}

} // namespace

QString formatTime(qint64 ms)
{
    // For example, 3725000 ms gives 3725 s, which is 1 hour, 2 minutes and 5 seconds, shown as
    // "01:02:05"; 65000 ms gives "01:05".
    const qint64 total = ms / MS_PER_SECOND;
    const qint64 seconds = total % SECONDS_PER_MINUTE;
    const qint64 minutes = (total % SECONDS_PER_HOUR) / SECONDS_PER_MINUTE;
    const qint64 hours = total / SECONDS_PER_HOUR;
    if (hours < 1)
        return QStringLiteral("%1:%2").arg(twoDigits(minutes), twoDigits(seconds));
    return QStringLiteral("%1:%2:%3").arg(twoDigits(hours), twoDigits(minutes), twoDigits(seconds));
}

CMediaPlayerProgress::CMediaPlayerProgress(QWidget* parent)
    : CMDWidget(parent)
{
    auto* pLayout = new QHBoxLayout(this);
    MD_CHECK_PTR(pLayout);
    if (!pLayout)
        return;
    pLayout->setContentsMargins(SIDE_MARGIN, 0, SIDE_MARGIN, 0);
    m_pElapsedLabel = new QLabel(NO_TIME, this);
    MD_CHECK_PTR(m_pElapsedLabel);
    if (!m_pElapsedLabel)
        return;
    m_pSlider = new QSlider(Qt::Horizontal, this);
    MD_CHECK_PTR(m_pSlider);
    if (!m_pSlider)
        return;
    m_pSlider->setRange(0, PERCENT);
    // Without tracking, a drag changes the value only on release, so it asks for one seek rather
    // than one per move.
    m_pSlider->setTracking(false);
    QPalette sliderPalette = m_pSlider->palette();
    sliderPalette.setColor(QPalette::Highlight, ACCENT);
    m_pSlider->setPalette(sliderPalette);
    m_pTotalLabel = new QLabel(NO_TIME, this);
    MD_CHECK_PTR(m_pTotalLabel);
    if (!m_pTotalLabel)
        return;
    pLayout->addWidget(m_pElapsedLabel);
    pLayout->addWidget(m_pSlider);
    pLayout->addWidget(m_pTotalLabel);
    setBrush(Qt::black);

    connect(m_pSlider, &QSlider::sliderPressed, this, &CMediaPlayerProgress::onSliderPressed);
    connect(m_pSlider, &QSlider::sliderReleased, this, &CMediaPlayerProgress::onSliderReleased);
    connect(m_pSlider, &QSlider::valueChanged, this, &CMediaPlayerProgress::onValueChanged);
    connect(&m_timer, &QTimer::timeout, this, &CMediaPlayerProgress::onUpdate);
    connect(CMediaManager::getInstance(),
            qOverload<CMediaManager::PlayerType, CMediaPlayer::State, CMediaPlayer::StateFlag>(
                &CMediaManager::onStateChanged),
            this, &CMediaPlayerProgress::onMediaPlayerStateChanged);
    // The labels and slider show the active player's state at once, not only after its next
    // change.
    onUpdate();
}

void CMediaPlayerProgress::onMediaPlayerStateChanged(CMediaManager::PlayerType /*type*/,
                                                     CMediaPlayer::State state,
                                                     CMediaPlayer::StateFlag /*flag*/)
{
    m_timer.stop();
    // Only a playing media moves, so only then does the bar refresh every second.
    if (state == CMediaPlayer::STATE_PLAYING)
        m_timer.start(REFRESH_INTERVAL_MS);
    onUpdate();
}

// While the user holds the slider, the times go on but the handle stays where the user put it.
void CMediaPlayerProgress::onUpdate()
{
    if (!m_pSlider || !m_pElapsedLabel || !m_pTotalLabel)
        return;
    int position = 0;
    int duration = 0;
    bool valid = false;
    bool seekable = false;
    if (CMediaPlayer* pPlayer = CMediaManager::getInstance()->activePlayer())
        pPlayer->getProgress(&position, &duration, &valid, &seekable);
    if (valid) {
        // A media that cannot seek shows its progress but cannot be dragged.
        m_pSlider->setEnabled(seekable);
        if (!m_sliderDown)
            showPercent(percentOf(position, duration));
        setTimeLabel(m_pElapsedLabel, position);
        setTimeLabel(m_pTotalLabel, duration);
    } else {
        // Reported like a choice of the user; the page ignores it, as nothing can seek now.
        m_pSlider->setEnabled(false);
        m_pSlider->setValue(0);
        setTimeLabel(m_pElapsedLabel, qMax(position, 0));
        setTimeLabel(m_pTotalLabel, qMax(duration, 0));
    }
}

void CMediaPlayerProgress::showPercent(int percent)
{
    // The flag tells onValueChanged that this value comes from the player, not the user.
    m_updating = true;
    m_pSlider->setValue(percent);
    m_updating = false;
}

void CMediaPlayerProgress::onSliderPressed()
{
    // While true, onUpdate leaves the handle where the user holds it.
    m_sliderDown = true;
}

void CMediaPlayerProgress::onSliderReleased()
{
    m_sliderDown = false;
}

void CMediaPlayerProgress::onValueChanged(int value)
{
    // Only values set by the user reach the page as a seek.
    if (!m_updating)
        emit onProgressChanged(value);
}

} // namespace Orvik
