#ifndef ORVIK_CMEDIAPLAYERTOOLBAR_H
#define ORVIK_CMEDIAPLAYERTOOLBAR_H

#include "mediaplayer/cmediamanager.h"
#include "ui/cmdtoolbar.h"

#include <QIcon>

namespace Orvik {

class CMDToolButton;

// The row of player buttons at the bottom of the media player page. It only reports which button
// was pressed and keeps the checked state of repeat and shuffle; the page drives the players.
// Which buttons show, and the picture of the play/pause button, follow the active player.
class CMediaPlayerToolbar : public CMDToolBar
{
    Q_OBJECT

public:
    enum Button {
        BUTTON_REPEAT = 0,
        BUTTON_SHUFFLE = 1,
        BUTTON_PREV = 2,
        BUTTON_PLAYPAUSE = 3,
        BUTTON_NEXT = 4,
        BUTTON_VIDEO = 5,
    };
    Q_ENUM(Button)

    explicit CMediaPlayerToolbar(QWidget* parent);

    bool isRepeat() const;
    bool isShuffle() const;

signals:
    void onButtonClick(Orvik::CMediaPlayerToolbar::Button button);

private slots:
    void onBtnRepeatClick();
    void onBtnShuffleClick();
    void onBtnPrevClick();
    void onBtnPlayPauseClick();
    void onBtnNextClick();
    void onBtnVideoClick();
    void onActivePlayerChanged(Orvik::CMediaManager::PlayerType type);
    void onMediaPlayerStateChanged(Orvik::CMediaManager::PlayerType type,
                                   Orvik::CMediaPlayer::State state,
                                   Orvik::CMediaPlayer::StateFlag flag);

private:
    bool createButtons();
    void fillLayout(QBoxLayout* pLayout);
    const QIcon& playPauseIcon(CMediaManager::PlayerType type, CMediaPlayer::State state) const;

    CMDToolButton* m_pBtnRepeat = nullptr;
    CMDToolButton* m_pBtnShuffle = nullptr;
    CMDToolButton* m_pBtnPrev = nullptr;
    CMDToolButton* m_pBtnPlayPause = nullptr;
    CMDToolButton* m_pBtnNext = nullptr;
    CMDToolButton* m_pBtnVideo = nullptr;
    QIcon m_iconPlay;
    QIcon m_iconPause;
    QIcon m_iconStop;
};

} // namespace Orvik

#endif
