/*
 * Shows and sizes the page's album picture, web video, lyric, advert and status band according to
 * the active player and its state, which are read back from CMediaManager. Manager signals drive
 * updateLyricLabel(), updateVisibility() and updateStatusText(). event() answers each layout
 * request, resize or show by calling placeChildren(), which splits the area among whichever
 * children are visible. The full-screen flag arrives through the URL dispatcher and only moves the
 * lyric down. Construction stops at the first child that fails, so the later steps test the child
 * pointers or hasAllChildren() first.
 */
#include "pages/cmediaviewarea.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "pages/cadvertlabel.h"
#include "pages/calbumpict.h"
#include "pages/clyriclabel.h"
#include "ui/cmdlabel.h"
#include "ui/cmdwebview.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace Orvik {

namespace {

const int MARGIN = 5;
const int SPACING = 5;
// Room always left for the lyric beside the album picture or the video.
const int LYRIC_MIN_WIDTH = 155;
// Applied in full-screen mode only; the album picture, video and advert keep their places.
const int FULL_SCREEN_LYRIC_OFFSET = 40;
// The advert is a sixth of its width high.
const int ADVERT_ASPECT = 6;
// Grey with alpha 170 of 255, so the band is translucent over what lies beneath it.
const QColor STATUS_BACKGROUND(100, 100, 100, 170);

// The events after which child geometry may be stale: a queued layout request, a new size, or the
// area being shown.
bool isPlacementEvent(QEvent::Type type)
{
    return type == QEvent::LayoutRequest || type == QEvent::Resize || type == QEvent::Show;
}

} // namespace

CMediaViewArea::CMediaViewArea(QWidget* parent)
    : CMDWidget(parent)
{
    // After a failure, that child and every later one stay null and no manager signal is
    // connected.
    m_pAlbumPict = new CAlbumPict(this);
    MD_CHECK_PTR(m_pAlbumPict);
    if (!m_pAlbumPict)
        return;
    m_pVideoWidget = new CMDWebView(this);
    MD_CHECK_PTR(m_pVideoWidget);
    if (!m_pVideoWidget)
        return;
    // Starts hidden; afterwards updateVisibility() decides whether it shows.
    m_pVideoWidget->setVisible(false);
    m_pLyricLabel = new CLyricLabel(this);
    MD_CHECK_PTR(m_pLyricLabel);
    if (!m_pLyricLabel)
        return;
    m_pAdvertLabel = new CAdvertLabel(this);
    MD_CHECK_PTR(m_pAdvertLabel);
    if (!m_pAdvertLabel)
        return;
    m_pStatusLabel = new CMDLabel(this);
    MD_CHECK_PTR(m_pStatusLabel);
    if (!m_pStatusLabel)
        return;
    m_pStatusLabel->setAlignment(Qt::AlignCenter);
    m_pStatusLabel->setBrush(STATUS_BACKGROUND);
    m_pStatusLabel->setVisible(false);

    const CMediaManager* pManager = CMediaManager::getInstance();
    // Each of these manager signals is overloaded; qOverload picks the variant whose arguments
    // match the slot.
    connect(pManager,
            qOverload<CMediaManager::PlayerType, CMediaPlayer::State, CMediaPlayer::StateFlag>(
                &CMediaManager::onStateChanged),
            this, &CMediaViewArea::onStateChanged);
    connect(pManager,
            qOverload<CMediaManager::PlayerType, const QString&>(&CMediaManager::onMediaChanged),
            this, &CMediaViewArea::onMediaChanged);
    connect(pManager,
            qOverload<CMediaManager::PlayerType, CMediaMetadata::MetadataFlags>(
                &CMediaManager::onMetadata),
            this, &CMediaViewArea::onMetadata);
    connect(pManager, &CMediaManager::onActivePlayerChanged, this,
            &CMediaViewArea::onActivePlayerChanged);
    // Only full-screen toggles are taken from the dispatcher; see handleUrl().
    connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
            &CMediaViewArea::handleUrl);
}

void CMediaViewArea::setMedia(const CMediaInfo& media)
{
    if (!m_pAlbumPict || !m_pLyricLabel)
        return;
    m_pAlbumPict->load(media.artist(), media.title(), media.album());
    m_pLyricLabel->load(media.artist(), media.title(), media.album(), QString());
    // Brings the freshly loaded lyric into line with the player's present state, so a stopped
    // player clears it at once.
    updateLyricLabel();
}

void CMediaViewArea::updateLyricLabel()
{
    if (!m_pLyricLabel)
        return;
    const CMediaPlayer* pPlayer = CMediaManager::getInstance()->activePlayer();
    // No active player counts as stopped. LOADED is grouped with PLAYING, so the lyric follows the
    // position as soon as a media is loaded.
    switch (pPlayer ? pPlayer->state() : CMediaPlayer::STATE_STOPPED) {
    case CMediaPlayer::STATE_STOPPED:
        m_pLyricLabel->clear();
        break;
    case CMediaPlayer::STATE_PAUSED:
        m_pLyricLabel->stopUpdates();
        break;
    case CMediaPlayer::STATE_LOADED:
    case CMediaPlayer::STATE_PLAYING:
        m_pLyricLabel->updatePosition();
        break;
    }
}

QSize CMediaViewArea::sizeHint() const
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // The hint is the primary screen's full size, for example 1920x1080, so the layout is asked
    // for as much room as possible; without a screen the base hint is used.
    return pScreen ? pScreen->geometry().size() : CMDWidget::sizeHint();
}

bool CMediaViewArea::hasAllChildren() const
{
    // True only when construction ran to its end.
    return m_pAlbumPict && m_pVideoWidget && m_pLyricLabel && m_pAdvertLabel && m_pStatusLabel;
}

void CMediaViewArea::onActivePlayerChanged(CMediaManager::PlayerType type)
{
    if (!m_pVideoWidget)
        return;
    if (type == CMediaManager::PLAYER_VIDEO) {
        // Only the video player is given the web view to render into; visibility is settled
        // afterwards for every player type.
        if (CMediaPlayer* pPlayer = CMediaManager::getInstance()->activePlayer())
            pPlayer->setVideoWidget(m_pVideoWidget);
    }
    updateVisibility();
}

void CMediaViewArea::onStateChanged(CMediaManager::PlayerType type, CMediaPlayer::State state,
                                    CMediaPlayer::StateFlag flag)
{
    updateLyricLabel();
    updateVisibility();
    // The advert restarts each time an audio or radio media reaches LOADED; video never restarts
    // it.
    if (m_pAdvertLabel
        && (type == CMediaManager::PLAYER_AUDIO || type == CMediaManager::PLAYER_RADIO)
        && state == CMediaPlayer::STATE_LOADED)
        m_pAdvertLabel->restart();
    // In other states the old text stays, and the band's visibility has already been set from the
    // active player's state.
    updateStatusText(state, flag);
}

void CMediaViewArea::onMediaChanged(CMediaManager::PlayerType, const QString&)
{
}

void CMediaViewArea::onMetadata(CMediaManager::PlayerType, CMediaMetadata::MetadataFlags)
{
}

// Placed at once as well: the area keeps its size when only the window's bars come and go.
void CMediaViewArea::handleUrl(const QUrl& url, const QVariant& data)
{
    if (url.scheme() != QLatin1String("app") || url.host() != QLatin1String("event")
        || url.path() != QLatin1String("/togglefullscreen"))
        return;
    m_fullScreen = data.toBool();
    updateGeometry();
    if (hasAllChildren())
        placeChildren();
}

void CMediaViewArea::updateVisibility()
{
    if (!hasAllChildren())
        return;
    const CMediaManager* pManager = CMediaManager::getInstance();
    const CMediaManager::PlayerType type = pManager->activePlayerType();
    const CMediaPlayer* pPlayer = pManager->activePlayer();
    // Read from the active player rather than from a signal, so every caller gets the same result;
    // no player counts as stopped with no flag.
    const CMediaPlayer::State state = pPlayer ? pPlayer->state() : CMediaPlayer::STATE_STOPPED;
    const CMediaPlayer::StateFlag flag = pPlayer ? pPlayer->stateFlag() : CMediaPlayer::FLAG_NONE;
    if (state == CMediaPlayer::STATE_STOPPED)
        m_pAlbumPict->reset();
    const bool isVideo = type == CMediaManager::PLAYER_VIDEO;
    // A stopped video player shows the album picture instead. For example, VIDEO and PLAYING shows
    // only the video, and AUDIO and LOADED shows the picture, the advert and the status band.
    const bool showsVideo = isVideo && state != CMediaPlayer::STATE_STOPPED;
    m_pVideoWidget->setVisible(showsVideo);
    m_pAlbumPict->setVisible(!showsVideo);
    m_pAdvertLabel->setVisible(!isVideo);
    m_pStatusLabel->setVisible(!isVideo
                               && (state == CMediaPlayer::STATE_LOADED
                                   || flag == CMediaPlayer::FLAG_BUFFERING));
    // Black behind the video, and no backing for the other players.
    setBrush(isVideo ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
}

void CMediaViewArea::updateStatusText(CMediaPlayer::State state, CMediaPlayer::StateFlag flag)
{
    if (!m_pStatusLabel)
        return;
    // LOADED takes precedence, so LOADED together with FLAG_BUFFERING reads "Connecting...".
    if (state == CMediaPlayer::STATE_LOADED)
        m_pStatusLabel->setText(tr("Connecting..."));
    else if (flag == CMediaPlayer::FLAG_BUFFERING)
        m_pStatusLabel->setText(tr("Buffering..."));
}

bool CMediaViewArea::event(QEvent* pEvent)
{
    // The base class handles the event first and its result is returned unchanged; placement is
    // only a side effect.
    const bool result = CMDWidget::event(pEvent);
    if (isPlacementEvent(pEvent->type()) && hasAllChildren())
        placeChildren();
    return result;
}

// The album picture (a square) or the video (4:3) on the left, as high as the area and never so
// wide that less than LYRIC_MIN_WIDTH is left; gives the left edge of what remains beside it.
int CMediaViewArea::placeBeside(QWidget* pWidget, const QRect& area, int width) const
{
    // For example, area left 5, width 400, height 300, album: min(300, 400-155) = 245, so the
    // picture is 245 wide rather than square, and 5+245+5 = 255 is returned. A video wants 4*300/3
    // = 400 and is also cut to 245.
    const int cutWidth = qMin(width, area.width() - LYRIC_MIN_WIDTH);
    pWidget->setGeometry(area.left(), area.top(), cutWidth, area.height());
    return area.left() + cutWidth + SPACING;
}

// The advert across the bottom of the area, a sixth of its width high; gives its top edge.
int CMediaViewArea::placeAdvert(const QRect& area) const
{
    // For example, width 600 gives a height of 100. QRect::bottom() is the last row inside, so top
    // = bottom-100, and a height of 101 makes the advert end exactly on that row.
    const int advertHeight = area.width() / ADVERT_ASPECT;
    const int top = area.bottom() - advertHeight;
    m_pAdvertLabel->setGeometry(area.left(), top, area.width(), advertHeight + 1);
    return top;
}

void CMediaViewArea::placeChildren()
{
    // Children share a rectangle inset by MARGIN on each side. area shrinks as each child takes
    // its part, while inner stays whole for the status band.
    const QRect inner = rect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
    QRect area = inner;
    // isVisibleTo(this) checks visibility relative to the area, so it gives the right answer even
    // before the area itself is shown, as on the Show event.
    const bool showsLyric = m_pLyricLabel->isVisibleTo(this);
    const bool showsAlbum = m_pAlbumPict->isVisibleTo(this);
    const bool showsVideo = m_pVideoWidget->isVisibleTo(this);
    const bool showsAdvert = m_pAdvertLabel->isVisibleTo(this);
    if (showsLyric) {
        if (showsAlbum)
            area.setLeft(placeBeside(m_pAlbumPict, area, area.height()));
        else if (showsVideo)
            area.setLeft(placeBeside(m_pVideoWidget, area, 4 * area.height() / 3));
        // Applied after the picture or video is placed and before placeAdvert(), which reads only
        // area.bottom(), so only the lyric moves down.
        if (m_fullScreen)
            area.setTop(area.top() + FULL_SCREEN_LYRIC_OFFSET);
        // The lyric ends SPACING pixels above the advert.
        if (showsAdvert)
            area.setBottom(placeAdvert(area) - SPACING - 1);
        m_pLyricLabel->setGeometry(area);
    } else if (showsAlbum) {
        if (showsAdvert) {
            // Even without a lyric, LYRIC_MIN_WIDTH stays free to the right of the picture; the
            // advert fills the bottom of that strip and the rest stays empty.
            area.setLeft(placeBeside(m_pAlbumPict, area, area.height()));
            placeAdvert(area);
        } else {
            m_pAlbumPict->setGeometry(area);
        }
    } else if (showsVideo) {
        // A video without a lyric fills the whole inner area; no advert is placed.
        m_pVideoWidget->setGeometry(area);
    }
    if (m_pStatusLabel->isVisibleTo(this)) {
        // Twice the label's preferred height, across the full inner width at the bottom. It is
        // created last, so it lies over the other children; the +1 matches the inclusive bottom()
        // used for the advert.
        const int statusHeight = 2 * m_pStatusLabel->sizeHint().height();
        m_pStatusLabel->setGeometry(inner.left(), inner.bottom() - statusHeight, inner.width(),
                                    statusHeight + 1);
    }
}

} // namespace Orvik
