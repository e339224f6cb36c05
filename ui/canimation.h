#ifndef ORVIK_CANIMATION_H
#define ORVIK_CANIMATION_H

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

class QPainter;
class QPoint;

namespace Orvik {

// Plays an image strip frame by frame on a timer. The frames lie side by side, left to right,
// all of equal width (strip width / frame count) and of the full strip height.
class CAnimation : public QObject
{
    Q_OBJECT

public:
    struct Descriptor
    {
        Descriptor(const QString& fileName, int framesCount, int interval);

        QString fileName;
        int framesCount;
        int interval;  // milliseconds per frame
    };

    // The busy indicator: a strip of 8 frames of 40 x 40 pixels, one frame per second.
    static const Descriptor PROGRESS_ANIMATION;

    explicit CAnimation(QObject* pParent = nullptr);
    CAnimation(const QString& fileName, int framesCount, int interval, QObject* pParent = nullptr);
    explicit CAnimation(const Descriptor& descriptor, QObject* pParent = nullptr);

    // Stops, takes the frame count and interval and loads the strip; false when it did not load.
    bool setAnimation(const QString& fileName, int framesCount, int interval);
    bool setAnimation(const Descriptor& descriptor);
    void setFramesCount(int framesCount);
    void setInterval(int interval);

    // Restarts from frame 0; false (and no signal) when there is no valid frame to show.
    bool start();
    void stop();

    // The current frame within the strip; null when the strip or the frame index is unusable.
    QRect currentFrameRect() const;
    void draw(QPainter* pPainter, const QPoint& topLeft) const;
    void draw(QPainter* pPainter, const QRect& target) const;

signals:
    void frameChanged();
    void started();
    void stopped();

private slots:
    void onTimeout();

private:
    int m_framesCount = 1;
    int m_currentFrame = 0;
    QImage m_strip;
    QTimer m_timer;
};

} // namespace Orvik

#endif
