#ifndef ORVIK_CMAINTOOLBAR_H
#define ORVIK_CMAINTOOLBAR_H

#include "mediaplayer/cmediamanager.h"
#include "ui/cmdtoolbar.h"

#include <QIcon>
#include <QUrl>
#include <QVariant>

namespace Orvik {

class CMDToolButton;

// The vertical strip at the left edge: five tab buttons, exactly one checked, and a maximize
// button at the bottom. It only reports clicks; the main window decides what they do.
class CMainToolbar : public CMDToolBar
{
    Q_OBJECT

public:
    // Tab buttons in their order on screen (not the stack order of the tabs).
    enum Button {
        BUTTON_LIBRARY = 0,
        BUTTON_MEDIAPLAYER = 1,
        BUTTON_COMMUNITY = 2,
        BUTTON_RADIO = 3,
        BUTTON_VIDEO = 4,
    };
    Q_ENUM(Button)

    explicit CMainToolbar(QWidget* parent);

    // Both accept any number and do nothing outside the enumeration.
    CMDToolButton* button(int id) const;
    void checkButton(int id);

    void setMaximizeIcon(bool on);

signals:
    void onButtonClick(Orvik::CMainToolbar::Button id);
    void onButtonMaximizeClick();

private slots:
    void onBtnLibraryClick();
    void onBtnMediaPlayerClick();
    void onBtnCommunityClick();
    void onBtnRadioClick();
    void onBtnVideoClick();
    void onBtnMaximizeClick();
    void onMediaPlayerStateChanged(Orvik::CMediaManager::PlayerType type,
                                   Orvik::CMediaPlayer::State state,
                                   Orvik::CMediaPlayer::StateFlag flag);
    void handleUrl(const QUrl& url, const QVariant& data);

private:
    bool createButtons();
    CMDToolButton* createTabButton(const QIcon& icon, void (CMainToolbar::*onClick)());
    void fillLayout();

    CMDToolButton* m_pBtnLibrary = nullptr;
    CMDToolButton* m_pBtnMediaPlayer = nullptr;
    CMDToolButton* m_pBtnCommunity = nullptr;
    CMDToolButton* m_pBtnRadio = nullptr;
    CMDToolButton* m_pBtnVideo = nullptr;
    CMDToolButton* m_pBtnMaximize = nullptr;
    QIcon m_mediaPlayerIcon;
    QIcon m_mediaPlayerPlayingIcon;
    QIcon m_maximizeOnIcon;
    QIcon m_maximizeOffIcon;
};

} // namespace Orvik

#endif
