/*
 * Takes play lists dispatched on "mediaplayer" URLs, whose host picks the player, and plays the
 * item at m_current through playCurrentMedia. That method first asks m_netConnection for a
 * connection and returns if it must wait; the request's completion calls it again. The single-shot
 * m_playNextTimer drives automatic advance after an end, an error or an item without a URL, with
 * the toolbar's repeat and shuffle choosing what comes next. m_fullScreenTimer asks for full
 * screen while a video plays on the active tab, and every mouse press or release in the
 * application restarts it. m_radioTitleTimer swaps a radio title between station and song.
 */
#include "pages/cmediaplayerpage.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "library/csongaddress.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cmediaplayerprogress.h"
#include "pages/cmediaviewarea.h"
#include "protocol/capitalizewords.h"
#include "transport/cnetconnectionmanager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace Orvik {

namespace {

// The pause before the next media starts, also used to retry when the index is not valid.
const int PLAY_NEXT_DELAY_MS = 3000;
const int FULL_SCREEN_DELAY_MS = 15000;
const int RADIO_TITLE_INTERVAL_MS = 5000;
const QChar QUOTE = QLatin1Char('"');

CMediaManager* manager()
{
    return CMediaManager::getInstance();
}

// "playvideo" gives video and "playradio" gives radio. "playaudio" gives audio with *pKnown true.
// Any other host also returns audio, but with *pKnown false, and handlePlayList then ignores the
// list.
CMediaManager::PlayerType playerTypeOf(const QString& host, bool* pKnown)
{
    *pKnown = true;
    if (host == QLatin1String("playvideo"))
        return CMediaManager::PLAYER_VIDEO;
    if (host == QLatin1String("playradio"))
        return CMediaManager::PLAYER_RADIO;
    *pKnown = host == QLatin1String("playaudio");
    return CMediaManager::PLAYER_AUDIO;
}

} // namespace

CMediaPlayerPage::CMediaPlayerPage(QWidget* parent)
    : CPage(parent)
{
    pageLayout()->setSpacing(0);
    pageLayout()->setContentsMargins(0, 0, 0, 0);
    // After a failed allocation the timers, connections and filter are left unset, and the page
    // never reacts.
    if (!createWidgets())
        return;
    m_playNextTimer.setSingleShot(true);
    m_playNextTimer.setInterval(PLAY_NEXT_DELAY_MS);
    m_fullScreenTimer.setSingleShot(true);
    m_fullScreenTimer.setInterval(FULL_SCREEN_DELAY_MS);
    m_radioTitleTimer.setInterval(RADIO_TITLE_INTERVAL_MS);
    connectSignals();
    // The filter is installed on the application, so taps anywhere reach eventFilter. The
    // destructor removes it again.
    QCoreApplication::instance()->installEventFilter(this);
}

CMediaPlayerPage::~CMediaPlayerPage()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

// From top to bottom: the progress bar, the view area, the toolbar.
bool CMediaPlayerPage::createWidgets()
{
    m_pProgress = new CMediaPlayerProgress(this);
    MD_CHECK_PTR(m_pProgress);
    if (!m_pProgress)
        return false;
    m_pToolbar = new CMediaPlayerToolbar(this);
    MD_CHECK_PTR(m_pToolbar);
    if (!m_pToolbar)
        return false;
    m_pViewArea = new CMediaViewArea(this);
    MD_CHECK_PTR(m_pViewArea);
    if (!m_pViewArea)
        return false;
    pageLayout()->addWidget(m_pProgress);
    pageLayout()->addWidget(m_pViewArea);
    pageLayout()->addWidget(m_pToolbar);
    return true;
}

void CMediaPlayerPage::connectSignals()
{
    connect(&m_playNextTimer, &QTimer::timeout, this, &CMediaPlayerPage::playNextMedia);
    connect(&m_fullScreenTimer, &QTimer::timeout, this, &CMediaPlayerPage::onFullScreenTimer);
    connect(&m_radioTitleTimer, &QTimer::timeout, this, &CMediaPlayerPage::onRadioTitleTimer);
    connect(m_pProgress, &CMediaPlayerProgress::onProgressChanged, this,
            &CMediaPlayerPage::onProgressChanged);
    connect(m_pToolbar, &CMediaPlayerToolbar::onButtonClick, this, &CMediaPlayerPage::onButtonClick);
    connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
            &CMediaPlayerPage::handleUrl);
    connect(manager(),
            qOverload<CMediaManager::PlayerType, CMediaMetadata::MetadataFlags>(
                &CMediaManager::onMetadata),
            this, &CMediaPlayerPage::onMediaPlayerMetadata);
    connect(manager(),
            qOverload<CMediaManager::PlayerType, CMediaPlayer::State, CMediaPlayer::StateFlag>(
                &CMediaManager::onStateChanged),
            this, &CMediaPlayerPage::onMediaPlayerStateChanged);
    connect(&m_netConnection, &CNetConnection::onRequestComplete, this,
            &CMediaPlayerPage::onConnectionRequestComplete);
    connect(manager(), &CMediaManager::onActivePlayerChanged, this,
            &CMediaPlayerPage::onActivePlayerChanged);
    connect(CNetConnectionManager::getInstance(), &CNetConnectionManager::onStateUpdate, this,
            &CMediaPlayerPage::onConnectionMgrStateUpdate);
}

void CMediaPlayerPage::handleUrl(const QUrl& url, const QVariant& value)
{
    if (url.scheme() == QLatin1String("mediaplayer")) {
        handlePlayList(url.host(), value);
    } else if (url.scheme() == QLatin1String("app") && url.host() == QLatin1String("event")) {
        if (url.path() == QLatin1String("/togglefullscreen")) {
            m_fullScreen = value.toBool();
            m_pProgress->setVisible(!m_fullScreen);
            m_pToolbar->setVisible(!m_fullScreen);
            updateFullScreenTimer();
        } else if (url.path() == QLatin1String("/activetabchanged")) {
            // True only while this page is the shown tab; both timers depend on it.
            m_active = value.value<CPage::CPageReference>().page() == this;
            updateFullScreenTimer();
            updateRadioTitleTimer(true);
        }
    }
}

void CMediaPlayerPage::handlePlayList(const QString& host, const QVariant& value)
{
    bool known = false;
    const CMediaManager::PlayerType type = playerTypeOf(host, &known);
    if (!known)
        return;
    // The player type is set before playing, so activePlayer() in playCurrentMedia is the one for
    // this list.
    manager()->setActivePlayer(type);
    const CPlayList playList = value.value<CPlayList>();
    m_items = playList.items();
    m_current = playList.current();
    // An earlier failed connection attempt is forgotten.
    m_netConnection.cancel();
    playMedia(m_current);
}

void CMediaPlayerPage::playMedia(int index)
{
    m_current = index;
    playCurrentMedia();
}

void CMediaPlayerPage::playCurrentMedia()
{
    m_playNextTimer.stop();
    // With items present, an index out of range is not an error: the timer calls playNextMedia,
    // and nextIndex wraps to 0 when m_current + 1 is past the end. An empty list stops here.
    if (!isValidIndex(m_current)) {
        if (!m_items.isEmpty())
            m_playNextTimer.start();
        return;
    }
    bool wait = false;
    // wait is set while a connection is still being set up. The completion slot then calls this
    // method again with the same m_current.
    m_netConnection.request(&wait);
    if (wait)
        return;
    const CMediaInfo& item = m_items.at(m_current);
    // An item without a URL is kept as current, so the title can show it, and is skipped after 3
    // s.
    if (item.url().isEmpty()) {
        m_currentMedia = item;
        m_playNextTimer.start();
        return;
    }
    if (CMediaPlayer* pPlayer = manager()->activePlayer())
        pPlayer->load(item.url());
    // Only now: the stop that loading reports first empties the previous media's fields.
    m_currentMedia = item;
    // A stop reported while loading may have started the advance timer; stopping it again keeps
    // the new media from being skipped.
    m_playNextTimer.stop();
    m_pViewArea->setMedia(m_currentMedia);
    emit updateTitle(this);
}

// An attempt that failed lets the next request go on without a connection.
void CMediaPlayerPage::onConnectionRequestComplete()
{
    playCurrentMedia();
}

void CMediaPlayerPage::playNextMedia()
{
    // With repeat on, the media plays again; otherwise the list moves to the next index.
    if (!m_pToolbar->isRepeat()) {
        playMedia(nextIndex());
        return;
    }
    // The same media again from its start, without loading it again.
    if (CMediaPlayer* pPlayer = manager()->activePlayer())
        pPlayer->play();
}

bool CMediaPlayerPage::isValidIndex(int index) const
{
    return index >= 0 && index < m_items.size();
}

int CMediaPlayerPage::randomIndex() const
{
    // Gives 0 to size - 1 and may repeat the current index. Its callers return -1 first on an
    // empty list.
    return int(QRandomGenerator::global()->bounded(quint32(m_items.size())));
}

int CMediaPlayerPage::nextIndex() const
{
    if (m_items.isEmpty())
        return -1;
    if (m_pToolbar->isShuffle())
        return randomIndex();
    // Wraps around, for example index 4 of 5 items goes to 0.
    return m_current + 1 < m_items.size() ? m_current + 1 : 0;
}

int CMediaPlayerPage::prevIndex() const
{
    if (m_items.isEmpty())
        return -1;
    if (m_pToolbar->isShuffle())
        return randomIndex();
    // Wraps backwards, for example index 0 of 5 items goes to 4.
    return m_current > 0 ? m_current - 1 : m_items.size() - 1;
}

void CMediaPlayerPage::onButtonClick(CMediaPlayerToolbar::Button button)
{
    switch (button) {
    case CMediaPlayerToolbar::BUTTON_PREV:
        // A pending wait for the connection is dropped, so the new index makes its own request.
        m_netConnection.cancel();
        playMedia(prevIndex());
        break;
    case CMediaPlayerToolbar::BUTTON_NEXT:
        m_netConnection.cancel();
        playMedia(nextIndex());
        break;
    case CMediaPlayerToolbar::BUTTON_PLAYPAUSE:
        onPlayPause();
        break;
    case CMediaPlayerToolbar::BUTTON_VIDEO:
        searchVideo();
        break;
    case CMediaPlayerToolbar::BUTTON_REPEAT:
    case CMediaPlayerToolbar::BUTTON_SHUFFLE:
        // The toolbar keeps the choice; the list moves read it.
        break;
    }
}

void CMediaPlayerPage::onPlayPause()
{
    CMediaPlayer* pPlayer = manager()->activePlayer();
    if (!pPlayer)
        return;
    const CMediaPlayer::State state = pPlayer->state();
    // A radio only starts and stops; it has no pause.
    if (activeTypeIs(CMediaManager::PLAYER_RADIO)) {
        if (state == CMediaPlayer::STATE_STOPPED)
            pPlayer->play();
        else
            pPlayer->stop();
        return;
    }
    switch (state) {
    case CMediaPlayer::STATE_PAUSED:
        pPlayer->play();
        break;
    case CMediaPlayer::STATE_PLAYING:
        pPlayer->pause();
        break;
    case CMediaPlayer::STATE_LOADED:
        pPlayer->stop();
        break;
    case CMediaPlayer::STATE_STOPPED:
        // Loaded again, with its album picture and lyrics.
        playCurrentMedia();
        break;
    }
}

void CMediaPlayerPage::searchVideo()
{
    // Needs a valid index and at least an artist or a title to search with.
    if (!isValidIndex(m_current)
        || (m_currentMedia.artist().isEmpty() && m_currentMedia.title().isEmpty()))
        return;
    CUrlDispatcher::getInstance()->dispatch(
        CUrlDispatcher::searchVideoUrl(m_currentMedia.artist(), m_currentMedia.title()));
}

// percent x duration in 64 bits: an int overflows for media of about six hours.
void CMediaPlayerPage::onProgressChanged(int percent)
{
    CMediaPlayer* pPlayer = manager()->activePlayer();
    if (!pPlayer)
        return;
    int duration = 0;
    bool seekable = false;
    pPlayer->getProgress(nullptr, &duration, nullptr, &seekable);
    if (!seekable)
        return;
    // For example, 50 percent of 240000 ms seeks to 120000 ms.
    pPlayer->seek(int(qint64(percent) * duration / 100));
    // Play after seeking, so a paused media resumes.
    pPlayer->play();
    m_pViewArea->updateLyricLabel();
}

void CMediaPlayerPage::onMediaPlayerStateChanged(CMediaManager::PlayerType type,
                                                 CMediaPlayer::State state,
                                                 CMediaPlayer::StateFlag flag)
{
    // Only an end or an error advances, so a stop by the user does not start the next media. While
    // the network is not connected, a video does not advance either.
    const bool ended = flag == CMediaPlayer::FLAG_EOF || flag == CMediaPlayer::FLAG_ERROR;
    const bool videoOffline =
        type == CMediaManager::PLAYER_VIDEO
        && CNetConnectionManager::getInstance()->getState() != CNetConnectionManager::STATE_CONNECTED;
    if (manager()->activePlayer() && state == CMediaPlayer::STATE_STOPPED && ended && !videoOffline)
        m_playNextTimer.start();
    updateFullScreenTimer();
    updateRadioTitleTimer(true);
    // Any stop clears the song fields, so title() falls back to the station, the file name or
    // "Media Player".
    if (state == CMediaPlayer::STATE_STOPPED) {
        m_currentMedia.setAlbum(QString());
        m_currentMedia.setArtist(QString());
        m_currentMedia.setTitle(QString());
        emit updateTitle(this);
    }
}

void CMediaPlayerPage::onActivePlayerChanged(CMediaManager::PlayerType type)
{
    emit updateFullScreenAction(this);
    updateFullScreenTimer();
    updateRadioTitleTimer(true);
    // A radio stream has no progress to show or seek.
    m_pProgress->setVisible(type != CMediaManager::PLAYER_RADIO);
}

// A stream that names a new song gets its own album picture and lyrics.
void CMediaPlayerPage::onMediaPlayerMetadata(CMediaManager::PlayerType /*type*/,
                                             CMediaMetadata::MetadataFlags flags)
{
    const CMediaMetadata::MetadataFlags songFields =
        CMediaMetadata::METADATA_TITLE | CMediaMetadata::METADATA_ARTIST
        | CMediaMetadata::METADATA_ALBUM;
    CMediaPlayer* pPlayer = manager()->activePlayer();
    // Only changes to title, artist or album matter here.
    if (!(flags & songFields) || !pPlayer)
        return;
    const CMediaMetadata& metadata = pPlayer->metadata();
    const auto differs = [](const QString& reported, const QString& known) {
        return !reported.isEmpty() && reported != known;
    };
    // An empty reported value never counts as a change. For example, a reported title equal to the
    // known one and an empty artist leave everything as it is.
    if (!differs(metadata.title(), m_currentMedia.title())
        && !differs(metadata.artist(), m_currentMedia.artist())
        && !differs(metadata.album(), m_currentMedia.album()))
        return;
    m_currentMedia.setTitle(metadata.title());
    m_currentMedia.setArtist(metadata.artist());
    m_currentMedia.setAlbum(metadata.album());
    m_pViewArea->setMedia(m_currentMedia);
    // false makes title() show the song first after a change, since the toggle then selects the
    // song branch.
    updateRadioTitleTimer(false);
    emit updateTitle(this);
}

void CMediaPlayerPage::onConnectionMgrStateUpdate()
{
    // A web video cannot go on without the network, so losing the connection stops it.
    if (activeTypeIs(CMediaManager::PLAYER_VIDEO)
        && CNetConnectionManager::getInstance()->getState() != CNetConnectionManager::STATE_CONNECTED) {
        if (CMediaPlayer* pPlayer = manager()->activePlayer())
            pPlayer->stop();
    }
}

bool CMediaPlayerPage::activeTypeIs(CMediaManager::PlayerType type) const
{
    return manager()->activePlayerType() == type;
}

void CMediaPlayerPage::updateFullScreenTimer()
{
    m_fullScreenTimer.stop();
    const CMediaPlayer* pPlayer = manager()->activePlayer();
    // The wait runs only outside full screen, on the shown tab, with the video player active and
    // playing; otherwise it stays stopped.
    if (!m_fullScreen && m_active && activeTypeIs(CMediaManager::PLAYER_VIDEO) && pPlayer
        && pPlayer->state() == CMediaPlayer::STATE_PLAYING)
        m_fullScreenTimer.start();
}

// Any tap restarts the wait for full screen.
bool CMediaPlayerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        updateFullScreenTimer();
    // The event is passed on, not consumed here.
    return CPage::eventFilter(watched, event);
}

void CMediaPlayerPage::onFullScreenTimer()
{
    CUrlDispatcher::getInstance()->dispatch(QStringLiteral("app://togglefullscreen"), true);
}

void CMediaPlayerPage::updateRadioTitleTimer(bool stationFirst)
{
    m_radioTitleTimer.stop();
    const CMediaPlayer* pPlayer = manager()->activePlayer();
    // The swapping runs only on the shown tab while a radio plays or is loaded.
    if (m_active && activeTypeIs(CMediaManager::PLAYER_RADIO) && pPlayer
        && (pPlayer->state() == CMediaPlayer::STATE_PLAYING
            || pPlayer->state() == CMediaPlayer::STATE_LOADED))
        m_radioTitleTimer.start();
    // true shows the station first; each tick of the timer flips it.
    m_radioTitleToggle = stationFirst;
    emit updateTitle(this);
}

void CMediaPlayerPage::onRadioTitleTimer()
{
    m_radioTitleToggle = !m_radioTitleToggle;
    emit updateTitle(this);
}

bool CMediaPlayerPage::isFullScreenAllowed() const
{
    return activeTypeIs(CMediaManager::PLAYER_VIDEO);
}

QString CMediaPlayerPage::title() const
{
    const CMediaPlayer* pPlayer = manager()->activePlayer();
    const CMediaPlayer::State state = pPlayer ? pPlayer->state() : CMediaPlayer::STATE_STOPPED;
    const bool radio = activeTypeIs(CMediaManager::PLAYER_RADIO);
    // A radio shows its station when the toggle says so or when stopped. Otherwise it shows the
    // song, or the station if no song is known.
    if (radio && (m_radioTitleToggle || state == CMediaPlayer::STATE_STOPPED))
        return radioStationTitle();
    if (state == CMediaPlayer::STATE_STOPPED || !isValidIndex(m_current))
        return tr("Media Player");
    const QString song = songTitle();
    if (!song.isEmpty())
        return song;
    // Other media without artist or title show the file name taken from their URL.
    return radio ? radioStationTitle() : CSongAddress::displayFileName(m_currentMedia.url());
}

QString CMediaPlayerPage::radioStationTitle() const
{
    return m_currentMedia.stationName().isEmpty() ? tr("Internet Radio")
                                                  : m_currentMedia.stationName();
}

// Artist, "Title" (or one of the two in quotes); empty when neither is known.
QString CMediaPlayerPage::songTitle() const
{
    const QString& artist = m_currentMedia.artist();
    const QString& title = m_currentMedia.title();
    if (!artist.isEmpty() && !title.isEmpty())
        return capitalizeWords(artist + QStringLiteral(", ") + QUOTE + title) + QUOTE;
    if (!title.isEmpty())
        return QUOTE + capitalizeWords(title) + QUOTE;
    if (!artist.isEmpty())
        return QUOTE + capitalizeWords(artist) + QUOTE;
    return QString();
}

} // namespace Orvik
