#ifndef ORVIK_CMEDIAPLAYERPROGRESS_H
#define ORVIK_CMEDIAPLAYERPROGRESS_H

#include "mediaplayer/cmediamanager.h"
#include "ui/cmdwidget.h"

#include <QTimer>

class QLabel;
class QSlider;

namespace Orvik {

// The position slider of the media player page, between the elapsed and the total time. It
// follows the active player (once a second while playing, and on every change of state) and
// reports a position chosen by the user as a percentage; the page does the seeking.
class CMediaPlayerProgress : public CMDWidget
{
    Q_OBJECT

public:
    explicit CMediaPlayerProgress(QWidget* parent);

signals:
    // 0 to 100; never emitted for the slider's own refresh.
    void onProgressChanged(int percent);

private slots:
    void onUpdate();
    void onMediaPlayerStateChanged(Orvik::CMediaManager::PlayerType type,
                                   Orvik::CMediaPlayer::State state,
                                   Orvik::CMediaPlayer::StateFlag flag);
    void onSliderPressed();
    void onSliderReleased();
    void onValueChanged(int value);

private:
    void showPercent(int percent);

    QSlider* m_pSlider = nullptr;
    QLabel* m_pElapsedLabel = nullptr;
    QLabel* m_pTotalLabel = nullptr;
    QTimer m_timer;
    bool m_sliderDown = false;
    bool m_updating = false;
};

// A duration in milliseconds as "mm:ss", or "hh:mm:ss" from one hour on (hours take as many
// digits as they need).
QString formatTime(qint64 ms);

} // namespace Orvik

#endif
