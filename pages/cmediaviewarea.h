#ifndef ORVIK_CMEDIAVIEWAREA_H
#define ORVIK_CMEDIAVIEWAREA_H

#include "mediaplayer/cmediainfo.h"
#include "mediaplayer/cmediamanager.h"
#include "ui/cmdwidget.h"

#include <QUrl>
#include <QVariant>

namespace Orvik {

class CAdvertLabel;
class CAlbumPict;
class CLyricLabel;
class CMDLabel;
class CMDWebView;

// The middle of the media player page. It follows the active player: the album picture, or the
// web video for the video player; the synchronised lyric beside it; the advert below the lyric
// (never with web video); and a band that says "Connecting..." or "Buffering...". It places
// them itself, after every change of size or of which children show, and moves the lyric down
// in full-screen mode.
class CMediaViewArea : public CMDWidget
{
    Q_OBJECT

public:
    explicit CMediaViewArea(QWidget* parent = nullptr);

    // A new media, or new texts for the one playing: its album picture and lyric are fetched.
    void setMedia(const CMediaInfo& media);
    // Follows, holds or clears the lyric as the active player plays, pauses or stops.
    void updateLyricLabel();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* pEvent) override;

private slots:
    void onActivePlayerChanged(Orvik::CMediaManager::PlayerType type);
    void onStateChanged(Orvik::CMediaManager::PlayerType type, Orvik::CMediaPlayer::State state,
                        Orvik::CMediaPlayer::StateFlag flag);
    void onMediaChanged(Orvik::CMediaManager::PlayerType type, const QString& url);
    void onMetadata(Orvik::CMediaManager::PlayerType type,
                    Orvik::CMediaMetadata::MetadataFlags metadataFlags);
    void handleUrl(const QUrl& url, const QVariant& data);

private:
    bool hasAllChildren() const;
    void updateVisibility();
    void updateStatusText(CMediaPlayer::State state, CMediaPlayer::StateFlag flag);
    void placeChildren();
    int placeBeside(QWidget* pWidget, const QRect& area, int width) const;
    int placeAdvert(const QRect& area) const;

    CAlbumPict* m_pAlbumPict = nullptr;
    CMDWebView* m_pVideoWidget = nullptr;
    CLyricLabel* m_pLyricLabel = nullptr;
    bool m_fullScreen = false;
    CAdvertLabel* m_pAdvertLabel = nullptr;
    CMDLabel* m_pStatusLabel = nullptr;
};

} // namespace Orvik

#endif
