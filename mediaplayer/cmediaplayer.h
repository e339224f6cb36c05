#ifndef ORVIK_CMEDIAPLAYER_H
#define ORVIK_CMEDIAPLAYER_H

#include "core/cossocontext.h"
#include "mediaplayer/cmediametadata.h"

#include <QObject>
#include <QTimer>

namespace Orvik {

// The player state machine that the pages see. Concrete players implement the do-operations
// and the position query; every change of state goes through this class, so that all players
// behave alike towards their users. Slot names stay invokable by name: concrete players leave
// their callbacks through queued invocations of "play", "reset" and "onError".
class CMediaPlayer : public QObject
{
    Q_OBJECT

public:
    enum State { STATE_STOPPED = 0, STATE_LOADED = 1, STATE_PAUSED = 2, STATE_PLAYING = 3 };
    Q_ENUM(State)
    enum StateFlag { FLAG_NONE = 0, FLAG_EOF = 1, FLAG_ERROR = 2, FLAG_BUFFERING = 3 };
    Q_ENUM(StateFlag)

    explicit CMediaPlayer(QObject* parent = nullptr);

    State state() const { return m_state; }
    StateFlag stateFlag() const { return m_stateFlag; }
    const CMediaMetadata& metadata() const { return m_metadata; }
    // Milliseconds, sampled every 300 ms while playing.
    int position() const { return m_position; }
    QWidget* videoWidget() const { return m_pVideoWidget; }
    void setVideoWidget(QWidget* pWidget);

    // Each pointer may be null. Outside playing and paused all are zero or false.
    void getProgress(int* pPosition, int* pDuration, bool* pValid, bool* pSeekable) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void onMediaChanged(const QString& url);
    void onStateChanged(Orvik::CMediaPlayer::State state, Orvik::CMediaPlayer::StateFlag flag);
    void onMetadata(Orvik::CMediaMetadata::MetadataFlags metadataFlags);

public slots:
    void load(const QString& url);
    void play();
    void pause();
    void stop();
    void seek(int position);
    void reset();
    void onError();
    void onEOF();
    void onBuffering(bool buffering);

protected:
    virtual bool doLoad(const QString& url) = 0;
    virtual bool doPlay() = 0;
    virtual bool doPause() = 0;
    virtual bool doStop() = 0;
    virtual bool doSeek(int position) = 0;
    virtual bool doReset() = 0;
    // Milliseconds, or -1 when not known.
    virtual int queryPosition() = 0;
    virtual void videoWidgetChanged(QWidget* pOldWidget, QWidget* pNewWidget) = 0;
    virtual void updateVideoGeometry() = 0;

    CMediaMetadata& mutableMetadata() { return m_metadata; }
    const QString& url() const { return m_url; }
    // Reads the position at once, for a player whose position has just changed its origin, so
    // that nobody reads the old one until the next sampling.
    void samplePosition();

private slots:
    void onVideoWidgetDestroyed(QObject* object);
    void onPositionUpdate();
    void onOssoDisplayEvent(Orvik::COssoContext::DisplayState displayState);

private:
    void setState(State state, StateFlag flag);
    void stopWithFlag(StateFlag flag, const char* caller);
    bool isPlayingOrPaused() const;

    State m_state = STATE_STOPPED;
    StateFlag m_stateFlag = FLAG_NONE;
    QString m_url;
    QWidget* m_pVideoWidget = nullptr;
    CMediaMetadata m_metadata;
    QTimer m_positionTimer;
    int m_position = 0;
};

} // namespace Orvik

#endif
