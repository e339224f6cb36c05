#ifndef ORVIK_CMEDIAPLAYERPAGE_H
#define ORVIK_CMEDIAPLAYERPAGE_H

#include "mediaplayer/cmediainfo.h"
#include "mediaplayer/cmediamanager.h"
#include "pages/cmediaplayertoolbar.h"
#include "pages/cpage.h"
#include "transport/cnetconnection.h"

#include <QList>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace Orvik {

class CMediaPlayerProgress;
class CMediaViewArea;

// The page of the Media Player tab, where playback is driven: it takes the play lists sent on
// the URL bus, picks the player, brings the network up, loads each media and hands it to the view
// area, moves through the list (next, previous, repeat, shuffle, automatic advance), seeks from
// the progress bar, asks for full screen after 15 s without a touch while web video plays, and
// alternates a radio station's title between the station and its song.
class CMediaPlayerPage : public CPage
{
    Q_OBJECT

public:
    explicit CMediaPlayerPage(QWidget* parent = nullptr);
    ~CMediaPlayerPage() override;

    QString title() const override;
    bool isFullScreenAllowed() const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The page's timers, for tests that must not wait 15 s.
    QTimer& playNextTimer() { return m_playNextTimer; }
    QTimer& fullScreenTimer() { return m_fullScreenTimer; }
    QTimer& radioTitleTimer() { return m_radioTitleTimer; }

private slots:
    void onProgressChanged(int percent);
    void onButtonClick(Orvik::CMediaPlayerToolbar::Button button);
    void handleUrl(const QUrl& url, const QVariant& value);
    void onMediaPlayerMetadata(Orvik::CMediaManager::PlayerType type,
                               Orvik::CMediaMetadata::MetadataFlags flags);
    void onActivePlayerChanged(Orvik::CMediaManager::PlayerType type);
    void onMediaPlayerStateChanged(Orvik::CMediaManager::PlayerType type,
                                   Orvik::CMediaPlayer::State state,
                                   Orvik::CMediaPlayer::StateFlag flag);
    void playNextMedia();
    void playCurrentMedia();
    void onFullScreenTimer();
    void onRadioTitleTimer();
    void onConnectionRequestComplete();
    void onConnectionMgrStateUpdate();

private:
    bool createWidgets();
    void connectSignals();
    void handlePlayList(const QString& host, const QVariant& value);
    void playMedia(int index);
    void onPlayPause();
    void searchVideo();
    int nextIndex() const;
    int prevIndex() const;
    int randomIndex() const;
    bool isValidIndex(int index) const;
    bool activeTypeIs(CMediaManager::PlayerType type) const;
    void updateFullScreenTimer();
    void updateRadioTitleTimer(bool stationFirst);
    QString radioStationTitle() const;
    QString songTitle() const;

    CMediaPlayerProgress* m_pProgress = nullptr;
    CMediaPlayerToolbar* m_pToolbar = nullptr;
    CMediaViewArea* m_pViewArea = nullptr;
    QTimer m_playNextTimer;
    QList<CMediaInfo> m_items;
    int m_current = -1;
    bool m_active = false;
    bool m_fullScreen = false;
    QTimer m_fullScreenTimer;
    CNetConnection m_netConnection;
    CMediaInfo m_currentMedia;
    QTimer m_radioTitleTimer;
    bool m_radioTitleToggle = true;
};

} // namespace Orvik

#endif
