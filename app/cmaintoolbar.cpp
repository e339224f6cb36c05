/*
 * Builds the left toolbar and turns each button click into one signal with the button's number,
 * leaving the reaction to the main window. The constructor builds the icons first, then the
 * buttons in screen order, and lays them out only if all were made. Two outside sources change the
 * media-player button: the media manager's state switches its icon between playing and plain, and
 * a mediaplayer request from the URL dispatcher enables it.
 */
#include "app/cmaintoolbar.h"

#include "core/curldispatcher.h"
#include "ui/cmdtoolbutton.h"

#include <QBoxLayout>

namespace Orvik {

namespace {

const QString IMAGE_PREFIX = QStringLiteral(":/res_app/img/");
const int BUTTON_SPACING = 4;
const int MAXIMIZE_BUTTON_GAP = 10;

// A tab icon from "NAME.png" and, checked, "NAME_hl.png"; its plain image also stands for the
// disabled state.
QIcon tabIcon(const QString& name)
{
    const QString normal = name + QStringLiteral(".png");
    return CMDToolButton::createIcon(normal, name + QStringLiteral("_hl.png"), normal, IMAGE_PREFIX);
}

} // namespace

CMainToolbar::CMainToolbar(QWidget* parent)
    : CMDToolBar(QBoxLayout::TopToBottom, parent)
    , m_mediaPlayerIcon(tabIcon(QStringLiteral("tab_audio_player")))
    , m_mediaPlayerPlayingIcon(CMDToolButton::createIcon(
          QStringLiteral("tab_audio_player_playing.png"), QStringLiteral("tab_audio_player_hl.png"),
          QStringLiteral("tab_audio_player.png"), IMAGE_PREFIX))
    , m_maximizeOnIcon(tabIcon(QStringLiteral("tab_full_screen_on")))
    , m_maximizeOffIcon(tabIcon(QStringLiteral("tab_full_screen_off")))
{
    auto* pLayout = qobject_cast<QBoxLayout*>(layout());
    if (!pLayout)
        return;
    pLayout->setSpacing(BUTTON_SPACING);
    // Left, top, right, bottom: 4 pixels on every side except 6 on the right.
    pLayout->setContentsMargins(4, 4, 6, 4);
    // If any button is missing, the layout stays empty and nothing below runs, not even the
    // connections to the media manager and the dispatcher.
    if (!createButtons())
        return;
    fillLayout();
    // Library starts checked, matching the stack's starting tab in CMainScreen.
    m_pBtnLibrary->setChecked(true);
    setSkin(CSkin(IMAGE_PREFIX + QStringLiteral("main_toolbar_bg.png")));
    // qOverload selects the three-argument onStateChanged whose parameters the slot matches.
    connect(CMediaManager::getInstance(),
            qOverload<CMediaManager::PlayerType, CMediaPlayer::State, CMediaPlayer::StateFlag>(
                &CMediaManager::onStateChanged),
            this, &CMainToolbar::onMediaPlayerStateChanged);
    connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
            &CMainToolbar::handleUrl);
}

bool CMainToolbar::createButtons()
{
    // Created in screen order; the first failure returns false and leaves the later buttons null.
    m_pBtnLibrary = createTabButton(tabIcon(QStringLiteral("tab_library")),
                                    &CMainToolbar::onBtnLibraryClick);
    if (!m_pBtnLibrary)
        return false;
    m_pBtnMediaPlayer = createTabButton(m_mediaPlayerIcon, &CMainToolbar::onBtnMediaPlayerClick);
    if (!m_pBtnMediaPlayer)
        return false;
    // Nothing has been sent to the player yet.
    m_pBtnMediaPlayer->setEnabled(false);
    m_pBtnCommunity = createTabButton(tabIcon(QStringLiteral("tab_community")),
                                      &CMainToolbar::onBtnCommunityClick);
    if (!m_pBtnCommunity)
        return false;
    m_pBtnRadio =
        createTabButton(tabIcon(QStringLiteral("tab_radio")), &CMainToolbar::onBtnRadioClick);
    if (!m_pBtnRadio)
        return false;
    m_pBtnVideo =
        createTabButton(tabIcon(QStringLiteral("tab_video")), &CMainToolbar::onBtnVideoClick);
    if (!m_pBtnVideo)
        return false;
    // The maximize button has its own click signal and is left out of button() and onButtonClick.
    m_pBtnMaximize = CMDToolButton::create(m_maximizeOnIcon, false);
    if (!m_pBtnMaximize)
        return false;
    connect(m_pBtnMaximize, &QToolButton::clicked, this, &CMainToolbar::onBtnMaximizeClick);
    return true;
}

CMDToolButton* CMainToolbar::createTabButton(const QIcon& icon, void (CMainToolbar::*onClick)())
{
    CMDToolButton* pButton = CMDToolButton::create(icon, true, true, false);
    // Connected only when created; a null result makes createButtons stop.
    if (pButton)
        connect(pButton, &QToolButton::clicked, this, onClick);
    return pButton;
}

// Tab buttons at the top, the maximize button at the bottom.
void CMainToolbar::fillLayout()
{
    // static_cast is enough here because the constructor already checked this layout with
    // qobject_cast before calling.
    auto* pLayout = static_cast<QBoxLayout*>(layout());
    for (CMDToolButton* pButton : {m_pBtnLibrary, m_pBtnMediaPlayer, m_pBtnCommunity, m_pBtnRadio,
                                   m_pBtnVideo})
        pLayout->addWidget(pButton);
    // The stretch takes the spare height, so the maximize button sits at the bottom, at least 10
    // pixels below the video button.
    pLayout->addStretch();
    pLayout->addSpacing(MAXIMIZE_BUTTON_GAP);
    pLayout->addWidget(m_pBtnMaximize);
}

// For example, button(3) gives the radio button and button(5) gives null.
CMDToolButton* CMainToolbar::button(int id) const
{
    switch (id) {
    case BUTTON_LIBRARY:
        return m_pBtnLibrary;
    case BUTTON_MEDIAPLAYER:
        return m_pBtnMediaPlayer;
    case BUTTON_COMMUNITY:
        return m_pBtnCommunity;
    case BUTTON_RADIO:
        return m_pBtnRadio;
    case BUTTON_VIDEO:
        return m_pBtnVideo;
    default:
        return nullptr;
    }
}

void CMainToolbar::checkButton(int id)
{
    if (CMDToolButton* pButton = button(id))
        pButton->setChecked(true);
}

void CMainToolbar::setMaximizeIcon(bool on)
{
    if (m_pBtnMaximize)
        m_pBtnMaximize->setIcon(on ? m_maximizeOnIcon : m_maximizeOffIcon);
}

void CMainToolbar::onBtnLibraryClick()
{
    // Each click slot only tags the click with its button's number; the video button, for
    // instance, sends BUTTON_VIDEO, which is 4.
    emit onButtonClick(BUTTON_LIBRARY);
}

void CMainToolbar::onBtnMediaPlayerClick()
{
    emit onButtonClick(BUTTON_MEDIAPLAYER);
}

void CMainToolbar::onBtnCommunityClick()
{
    emit onButtonClick(BUTTON_COMMUNITY);
}

void CMainToolbar::onBtnRadioClick()
{
    emit onButtonClick(BUTTON_RADIO);
}

void CMainToolbar::onBtnVideoClick()
{
    emit onButtonClick(BUTTON_VIDEO);
}

void CMainToolbar::onBtnMaximizeClick()
{
    emit onButtonMaximizeClick();
}

// The media-player button shows that something plays (seen while another tab is shown: the
// checked button looks the same either way). The manager reports its active player only.
void CMainToolbar::onMediaPlayerStateChanged(CMediaManager::PlayerType /*type*/,
                                             CMediaPlayer::State state,
                                             CMediaPlayer::StateFlag /*flag*/)
{
    // Every state other than STATE_PLAYING brings back the plain icon; the player type and flag
    // are ignored.
    if (m_pBtnMediaPlayer)
        m_pBtnMediaPlayer->setIcon(state == CMediaPlayer::STATE_PLAYING ? m_mediaPlayerPlayingIcon
                                                                        : m_mediaPlayerIcon);
}

// Anything sent to a player makes the media-player tab reachable for good.
void CMainToolbar::handleUrl(const QUrl& url, const QVariant& /*data*/)
{
    // Only the scheme is checked, so any mediaplayer URL enables the button, and nothing here
    // disables it again.
    if (url.scheme() == QLatin1String("mediaplayer") && m_pBtnMediaPlayer)
        m_pBtnMediaPlayer->setEnabled(true);
}

} // namespace Orvik
