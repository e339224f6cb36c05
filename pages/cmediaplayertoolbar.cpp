/*
 * Builds the player button row from a table of button specs, lays it out and turns each click into
 * one onButtonClick() signal carrying the matching Button value. The constructor runs in a fixed
 * order: the box layout, then all six buttons, then layout, skin and manager connections. If a
 * button cannot be made, the toolbar ends with no layout entries, no skin and no connections.
 * Later, the manager's signals only change which buttons show and the play/pause picture. The
 * repeat and shuffle slots keep those two buttons from both being checked.
 */
#include "pages/cmediaplayertoolbar.h"

#include "core/checkptr.h"
#include "ui/cmdtoolbutton.h"

namespace Orvik {

namespace {

// Passed with every button picture name and prepended to the background picture name.
const QString IMAGE_PREFIX = QStringLiteral(":/res_app/img/");
const int BUTTON_SPACING = 5;

// A button picture and its "_hl" twin for the checked or pressed look; the plain picture also
// stands for the disabled state.
QIcon buttonIcon(const QString& name)
{
    const QString normal = name + QStringLiteral(".png");
    return CMDToolButton::createIcon(normal, name + QStringLiteral("_hl.png"), normal, IMAGE_PREFIX);
}

void uncheck(CMDToolButton* pButton)
{
    // Only a checked button is touched, so a null or already clear button is left as it is.
    if (pButton && pButton->isChecked())
        pButton->setChecked(false);
}

} // namespace

CMediaPlayerToolbar::CMediaPlayerToolbar(QWidget* parent)
    : CMDToolBar(QBoxLayout::LeftToRight, parent)
    , m_iconPlay(buttonIcon(QStringLiteral("btn_play")))
    , m_iconPause(buttonIcon(QStringLiteral("btn_pause")))
    , m_iconStop(buttonIcon(QStringLiteral("btn_stop")))
{
    // The base class is built with a left-to-right box layout; if the cast still fails, the
    // toolbar stays bare.
    auto* pLayout = qobject_cast<QBoxLayout*>(layout());
    MD_CHECK_PTR(pLayout);
    if (!pLayout)
        return;
    pLayout->setSpacing(BUTTON_SPACING);
    // Stops before the layout is filled, so fillLayout() never receives a null button pointer.
    if (!createButtons())
        return;
    fillLayout(pLayout);
    setSkin(CSkin(IMAGE_PREFIX + QStringLiteral("player_toolbar_bg.png")));
    CMediaManager* pManager = CMediaManager::getInstance();
    // onStateChanged is overloaded; qOverload picks the type, state and flag variant that matches
    // the slot.
    connect(pManager,
            qOverload<CMediaManager::PlayerType, CMediaPlayer::State, CMediaPlayer::StateFlag>(
                &CMediaManager::onStateChanged),
            this, &CMediaPlayerToolbar::onMediaPlayerStateChanged);
    connect(pManager, &CMediaManager::onActivePlayerChanged, this,
            &CMediaPlayerToolbar::onActivePlayerChanged);
}

bool CMediaPlayerToolbar::createButtons()
{
    // One row of the table: the member that receives the button (a pointer to member), its icon,
    // whether it toggles, and its click slot.
    struct ButtonSpec {
        CMDToolButton* CMediaPlayerToolbar::*button;
        QIcon icon;
        bool checkable;
        void (CMediaPlayerToolbar::*onClick)();
    };
    // This is only the creation order; the order on screen comes from fillLayout(). Play/pause
    // starts with the play picture until a state change swaps it.
    const ButtonSpec specs[] = {
        {&CMediaPlayerToolbar::m_pBtnRepeat, buttonIcon(QStringLiteral("btn_repeat")), true,
         &CMediaPlayerToolbar::onBtnRepeatClick},
        {&CMediaPlayerToolbar::m_pBtnShuffle, buttonIcon(QStringLiteral("btn_shuffle")), true,
         &CMediaPlayerToolbar::onBtnShuffleClick},
        {&CMediaPlayerToolbar::m_pBtnPrev, buttonIcon(QStringLiteral("btn_play_back")), false,
         &CMediaPlayerToolbar::onBtnPrevClick},
        {&CMediaPlayerToolbar::m_pBtnPlayPause, m_iconPlay, false,
         &CMediaPlayerToolbar::onBtnPlayPauseClick},
        {&CMediaPlayerToolbar::m_pBtnNext, buttonIcon(QStringLiteral("btn_play_forward")), false,
         &CMediaPlayerToolbar::onBtnNextClick},
        {&CMediaPlayerToolbar::m_pBtnVideo, buttonIcon(QStringLiteral("btn_video")), false,
         &CMediaPlayerToolbar::onBtnVideoClick},
    };
    for (const ButtonSpec& spec : specs) {
        // create() has already reported a failed allocation.
        CMDToolButton* pButton = CMDToolButton::create(spec.icon, spec.checkable, false, false);
        if (!pButton)
            return false;
        connect(pButton, &QToolButton::clicked, this, spec.onClick);
        // Stored through the pointer to member, for example m_pBtnPrev for the third row; members
        // not reached before an early return stay null.
        this->*spec.button = pButton;
    }
    return true;
}

// Repeat and shuffle at the left, the transport buttons in the middle, video at the right.
void CMediaPlayerToolbar::fillLayout(QBoxLayout* pLayout)
{
    pLayout->addWidget(m_pBtnRepeat);
    pLayout->addWidget(m_pBtnShuffle);
    // Two equal stretches give the transport group equal gaps on its left and right.
    pLayout->addStretch();
    pLayout->addWidget(m_pBtnPrev);
    pLayout->addWidget(m_pBtnPlayPause);
    pLayout->addWidget(m_pBtnNext);
    pLayout->addStretch();
    pLayout->addWidget(m_pBtnVideo);
}

bool CMediaPlayerToolbar::isRepeat() const
{
    // Reads false while the button does not exist.
    return m_pBtnRepeat && m_pBtnRepeat->isChecked();
}

bool CMediaPlayerToolbar::isShuffle() const
{
    return m_pBtnShuffle && m_pBtnShuffle->isChecked();
}

// Repeat and shuffle exclude each other; either can be switched off again by itself.
void CMediaPlayerToolbar::onBtnRepeatClick()
{
    // setChecked() does not emit clicked(), so unchecking shuffle here does not run
    // onBtnShuffleClick().
    uncheck(m_pBtnShuffle);
    emit onButtonClick(BUTTON_REPEAT);
}

void CMediaPlayerToolbar::onBtnShuffleClick()
{
    uncheck(m_pBtnRepeat);
    emit onButtonClick(BUTTON_SHUFFLE);
}

void CMediaPlayerToolbar::onBtnPrevClick()
{
    emit onButtonClick(BUTTON_PREV);
}

void CMediaPlayerToolbar::onBtnPlayPauseClick()
{
    // One signal serves both play and pause; the receiver tells them apart from the player state.
    emit onButtonClick(BUTTON_PLAYPAUSE);
}

void CMediaPlayerToolbar::onBtnNextClick()
{
    emit onButtonClick(BUTTON_NEXT);
}

void CMediaPlayerToolbar::onBtnVideoClick()
{
    emit onButtonClick(BUTTON_VIDEO);
}

// The video search is offered for songs and stations, not for a web video; repeat and shuffle
// are not offered for radio.
void CMediaPlayerToolbar::onActivePlayerChanged(CMediaManager::PlayerType type)
{
    // If any of the three buttons is missing, none of them is changed.
    if (!m_pBtnRepeat || !m_pBtnShuffle || !m_pBtnVideo)
        return;
    // For example, PLAYER_RADIO hides repeat and shuffle but shows video, PLAYER_VIDEO hides only
    // video, and PLAYER_AUDIO shows all three.
    m_pBtnVideo->setVisible(type != CMediaManager::PLAYER_VIDEO);
    m_pBtnRepeat->setVisible(type != CMediaManager::PLAYER_RADIO);
    m_pBtnShuffle->setVisible(type != CMediaManager::PLAYER_RADIO);
}

void CMediaPlayerToolbar::onMediaPlayerStateChanged(CMediaManager::PlayerType type,
                                                    CMediaPlayer::State state,
                                                    CMediaPlayer::StateFlag /*flag*/)
{
    // The flag is ignored; the player type and the state alone pick the picture.
    if (m_pBtnPlayPause)
        m_pBtnPlayPause->setIcon(playPauseIcon(type, state));
}

// A radio stream is stopped rather than paused; other media pause while they are under way.
const QIcon& CMediaPlayerToolbar::playPauseIcon(CMediaManager::PlayerType type,
                                                CMediaPlayer::State state) const
{
    // For radio, every state except stopped, paused included, offers stop.
    if (type == CMediaManager::PLAYER_RADIO)
        return state == CMediaPlayer::STATE_STOPPED ? m_iconPlay : m_iconStop;
    // LOADED counts as under way, so a media that is still loading already shows pause; PAUSED and
    // STOPPED show play.
    const bool underWay = state == CMediaPlayer::STATE_PLAYING || state == CMediaPlayer::STATE_LOADED;
    return underWay ? m_iconPause : m_iconPlay;
}

} // namespace Orvik
