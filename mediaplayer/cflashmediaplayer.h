#ifndef ORVIK_CFLASHMEDIAPLAYER_H
#define ORVIK_CFLASHMEDIAPLAYER_H

#include "mediaplayer/cmediaplayer.h"

#include <QTimer>

class QWebPage;

namespace Orvik {

class CScriptEventBridge;

// Plays a video of the video service in the web player page, loaded into a page of its own (with
// the CWebPagePolicy) and shown in the video widget when that is a QWebView. The player drives
// the page through script calls; the page answers with "mdytbplayer://" events through its window
// object "jsEventsListener". In the "silent" sound profile the video is muted, and a watchdog
// reloads a video whose position stopped moving while the page says it plays.
class CFlashMediaPlayer : public CMediaPlayer
{
    Q_OBJECT

public:
    enum PageState
    {
        PAGE_UNSTARTED = 0,
        PAGE_ENDED = 1,
        PAGE_PLAYING = 2,
        PAGE_PAUSED = 3,
        PAGE_BUFFERING = 4,
        PAGE_CUED = 5
    };

    explicit CFlashMediaPlayer(QObject* parent = nullptr);
    ~CFlashMediaPlayer() override;

    // The sound-profile callback; data is the player.
    static void cbActiveProfileChanged(const char* profile, void* data);

    // 3000 ms unless a test shortens it.
    void setWatchDogInterval(int intervalMs);

public slots:
    // An event from the page; the player takes it up once the page's script has returned.
    void onJSEvent(const QString& url);

protected:
    bool doLoad(const QString& url) override;
    bool doPlay() override;
    bool doPause() override;
    bool doStop() override;
    bool doSeek(int position) override;
    bool doReset() override;
    int queryPosition() override;
    void videoWidgetChanged(QWidget* pOldWidget, QWidget* pNewWidget) override;
    void updateVideoGeometry() override;

    // Milliseconds; 0 when the page does not know.
    int queryDuration();

private slots:
    void onJavaScriptWindowObjectCleared();
    void handleJSEvent(const QString& url);
    void onWatchDogTimer();
    void loadFinished(bool ok);
    void updateMetadata();
    void onActiveProfileChanged();

private:
    void createPage();
    void deletePage();
    void onPageLoadFinished(bool ok);
    void loadPage(const QString& videoId);
    void onPageStateChanged(const QString& stateText);
    QVariant runScript(const QString& script);
    // The answer of a time query in milliseconds, or -1 when it is not a usable number.
    int queryMilliseconds(const QString& script);

    int m_pageState = PAGE_UNSTARTED;
    QWebPage* m_pPage = nullptr;
    bool m_ready = false;
    QString m_pendingId;
    QString m_videoId;
    QTimer m_watchDogTimer;
    QTimer m_durationRetryTimer;
    int m_lastPosition = -1;
    CScriptEventBridge* m_pBridge = nullptr;
    // Set while the player itself ends a page load: that load's failure is no error.
    bool m_abandoningPageLoad = false;
};

} // namespace Orvik

#endif
