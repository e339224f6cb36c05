/*
 * Plays a video through a web page whose player is loaded in a QWebPage with plugins enabled.
 * Commands from CMediaPlayer become script calls in the page through runScript(). The page reports
 * its events by calling a bridge object exposed to its script, and each event text is handled on a
 * later turn of the event loop. Page states map onto the player's calls: a cued video starts, an
 * ended one reports EOF, and buffering is reported as it begins and ends. A repeating watchdog
 * reloads a video whose position stopped moving, and the active device profile mutes or unmutes
 * the page.
 */
#include "mediaplayer/cflashmediaplayer.h"

#include "core/checkptr.h"
#include "core/scriptstring.h"
#include "mediaplayer/cscripteventbridge.h"
#include "platform/libprofile.h"
#include "protocol/cservicehosts.h"
#include "ui/cwebpagepolicy.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QScopedValueRollback>
#include <QScreen>
#include <QUrlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

#include <cmath>
#include <limits>

namespace Orvik {

namespace {

// The watchdog compares the position every 3 s; the duration is asked again every 500 ms until it
// is known.
const int WATCHDOG_INTERVAL_MS = 3000;
const int DURATION_RETRY_MS = 500;
const int MS_PER_SECOND = 1000;
// The most whole seconds whose milliseconds an int holds.
const int MAX_SECONDS = std::numeric_limits<int>::max() / MS_PER_SECOND;

const char PAGE_PATH[] = "/mobile/maemo/mdytbplayer.html?id=%1&play=%2&width=%3&height=%4";
const char LISTENER_NAME[] = "jsEventsListener";
const char VIDEO_ID_ITEM[] = "v";
const char EVENT_SCHEME[] = "mdytbplayer";
const char EVENT_READY[] = "onready";
const char EVENT_STATE_CHANGED[] = "onstatechanged";
const char EVENT_ERROR[] = "onerror";
const char STATE_ITEM[] = "state";
const char CODE_ITEM[] = "code";
const char SILENT_PROFILE[] = "silent";

// The page's state texts; any other text means the player has not started.
CFlashMediaPlayer::PageState pageStateOf(const QString& text)
{
    static const QHash<QString, CFlashMediaPlayer::PageState> states{
        {QStringLiteral("0"), CFlashMediaPlayer::PAGE_ENDED},
        {QStringLiteral("1"), CFlashMediaPlayer::PAGE_PLAYING},
        {QStringLiteral("2"), CFlashMediaPlayer::PAGE_PAUSED},
        {QStringLiteral("3"), CFlashMediaPlayer::PAGE_BUFFERING},
        {QStringLiteral("5"), CFlashMediaPlayer::PAGE_CUED},
    };
    // Texts missing from the table, such as "4", read as PAGE_UNSTARTED.
    return states.value(text, CFlashMediaPlayer::PAGE_UNSTARTED);
}

// Whole seconds of a script's answer, in milliseconds; -1 unless it is a finite number of at
// least 0 whose milliseconds an int holds.
int toMilliseconds(const QVariant& answer)
{
    bool ok = false;
    const double seconds = answer.toDouble(&ok);
    // Example: 12.7 gives 12000, while "abc" or -1 gives -1. MAX_SECONDS is 2147483, so 2147483.9
    // passes and gives 2147483000, while 2147484 is refused.
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds >= MAX_SECONDS + 1.0)
        return -1;
    return int(qint64(seconds) * MS_PER_SECOND);
}

QSize screenSize()
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is invalid, and a width and height of -1 go into the page
    // address.
    return pScreen ? pScreen->geometry().size() : QSize();
}

} // namespace

CFlashMediaPlayer::CFlashMediaPlayer(QObject* parent)
    : CMediaPlayer(parent)
{
    m_watchDogTimer.setInterval(WATCHDOG_INTERVAL_MS);
    connect(&m_watchDogTimer, &QTimer::timeout, this, &CFlashMediaPlayer::onWatchDogTimer);
    m_durationRetryTimer.setInterval(DURATION_RETRY_MS);
    m_durationRetryTimer.setSingleShot(true);
    connect(&m_durationRetryTimer, &QTimer::timeout, this, &CFlashMediaPlayer::updateMetadata);
    // When the tracker cannot start, profile changes do not reach the page; the profile is still
    // applied once the page says it is ready.
    if (profile_tracker_init() != 0)
        qCritical("CFlashMediaPlayer::CFlashMediaPlayer() Failed to init profile tracker");
    else
        profile_track_add_active_cb(&CFlashMediaPlayer::cbActiveProfileChanged, this, nullptr);

    m_pBridge = new CScriptEventBridge([this](const QString& event) { onJSEvent(event); }, this);
    MD_CHECK_PTR(m_pBridge);
    // Without the bridge no page is made, and every command then returns false.
    if (!m_pBridge)
        return;
    createPage();
}

CFlashMediaPlayer::~CFlashMediaPlayer()
{
    profile_tracker_quit();
    setVideoWidget(nullptr);
    deletePage();
}

void CFlashMediaPlayer::cbActiveProfileChanged(const char*, void* data)
{
    static_cast<CFlashMediaPlayer*>(data)->onActiveProfileChanged();
}

void CFlashMediaPlayer::setWatchDogInterval(int intervalMs)
{
    m_watchDogTimer.setInterval(intervalMs);
}

// The new page is shown in the video widget of the old one.
void CFlashMediaPlayer::createPage()
{
    // The widget is read first because deletePage() detaches it. It is attached again once the new
    // page exists, which puts the new page into its view.
    QWidget* pWidget = videoWidget();
    deletePage();
    m_pPage = new QWebPage(this);
    MD_CHECK_PTR(m_pPage);
    if (!m_pPage)
        return;
    CWebPagePolicy::apply(m_pPage);
    setVideoWidget(pWidget);
    m_pPage->settings()->setAttribute(QWebSettings::PluginsEnabled, true);
    QWebFrame* pFrame = m_pPage->mainFrame();
    pFrame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    pFrame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    // The window object is cleared at each load, so the listener is exposed again every time.
    connect(pFrame, &QWebFrame::javaScriptWindowObjectCleared, this,
            &CFlashMediaPlayer::onJavaScriptWindowObjectCleared);
    connect(m_pPage, &QWebPage::loadFinished, this, &CFlashMediaPlayer::onPageLoadFinished);
}

void CFlashMediaPlayer::deletePage()
{
    if (!m_pPage)
        return;
    setVideoWidget(nullptr);
    // Disconnecting first keeps the signals of the page being deleted away from this player.
    m_pPage->disconnect(this);
    delete m_pPage;
    m_pPage = nullptr;
}

void CFlashMediaPlayer::onJavaScriptWindowObjectCleared()
{
    m_pBridge->expose(m_pPage->mainFrame(), QLatin1String(LISTENER_NAME));
}

// The page reports a load's end from inside the call that ends it: a load that the player
// abandons for the next one, or stops, is no failure of the page.
void CFlashMediaPlayer::onPageLoadFinished(bool ok)
{
    if (ok || !m_abandoningPageLoad)
        QMetaObject::invokeMethod(this, [this, ok] { loadFinished(ok); }, Qt::QueuedConnection);
}

void CFlashMediaPlayer::loadFinished(bool ok)
{
    if (ok)
        return;
    qDebug("CFlashMediaPlayer::loadFinished: failed");
    reset();
    onError();
}

QVariant CFlashMediaPlayer::runScript(const QString& script)
{
    return m_pPage->mainFrame()->evaluateJavaScript(script);
}

void CFlashMediaPlayer::loadPage(const QString& videoId)
{
    const QSize screen = screenSize();
    const QString pathAndQuery = QString::fromLatin1(PAGE_PATH).arg(
        CServiceHosts::encoded(videoId), QStringLiteral("false"), QString::number(screen.width()),
        QString::number(screen.height()));
    const QUrl address = QUrl::fromEncoded(CServiceHosts::webPlayerUrl(pathAndQuery).toLatin1());
    // load() may end the previous load from inside this call; the flag, restored when load()
    // returns, keeps that end from counting as a failure.
    QScopedValueRollback<bool> abandoning(m_abandoningPageLoad, true);
    m_pPage->mainFrame()->load(address);
}

bool CFlashMediaPlayer::doLoad(const QString& url)
{
    if (!m_pPage)
        return false;
    // The id is the fully decoded "v" item of the address's query; an address without it is
    // refused.
    m_videoId = QUrlQuery(QUrl(url)).queryItemValue(QLatin1String(VIDEO_ID_ITEM),
                                                    QUrl::FullyDecoded);
    if (m_videoId.isEmpty())
        return false;
    // A ready page plays the new id in place through loadVideo(), queued so that this call returns
    // first; otherwise the whole page is loaded with the id in its address.
    if (m_ready) {
        m_pendingId = m_videoId;
        QMetaObject::invokeMethod(this, "play", Qt::QueuedConnection);
    } else {
        m_pendingId.clear();
        loadPage(m_videoId);
    }
    return true;
}

// A stopped video starts again from its beginning.
bool CFlashMediaPlayer::doPlay()
{
    if (!m_pPage)
        return false;
    if (!m_pendingId.isEmpty()) {
        // scriptString() turns the id into a script literal; 0 stands where the watchdog passes
        // the last position.
        runScript(QStringLiteral("loadVideo(%1,0);").arg(scriptString(m_pendingId)));
        m_pendingId.clear();
    } else {
        runScript(state() == STATE_STOPPED ? QStringLiteral("seekTo(0);")
                                           : QStringLiteral("play();"));
    }
    return true;
}

bool CFlashMediaPlayer::doPause()
{
    if (!m_pPage)
        return false;
    runScript(QStringLiteral("pause();"));
    return true;
}

bool CFlashMediaPlayer::doStop()
{
    if (!m_pPage)
        return false;
    {
        QScopedValueRollback<bool> abandoning(m_abandoningPageLoad, true);
        // A page load still running is stopped under the flag, so its end is no failure; the
        // script then stops the video.
        m_pPage->triggerAction(QWebPage::Stop);
    }
    runScript(QStringLiteral("stop();"));
    return true;
}

bool CFlashMediaPlayer::doSeek(int position)
{
    if (!m_pPage)
        return false;
    // The page takes whole seconds: 90500 ms seeks to 90.
    runScript(QStringLiteral("seekTo(%1);").arg(position / MS_PER_SECOND));
    return true;
}

bool CFlashMediaPlayer::doReset()
{
    if (!m_pPage)
        return false;
    // The new page must report ready again before ids can be played in place.
    m_ready = false;
    m_pendingId.clear();
    createPage();
    return true;
}

int CFlashMediaPlayer::queryMilliseconds(const QString& script)
{
    return toMilliseconds(runScript(script));
}

int CFlashMediaPlayer::queryPosition()
{
    // The position is asked for only while the page plays; -1 otherwise tells the watchdog to skip
    // its check.
    if (!m_pPage || m_pageState != PAGE_PLAYING)
        return -1;
    return queryMilliseconds(QStringLiteral("getCurrentTime();"));
}

int CFlashMediaPlayer::queryDuration()
{
    if (!m_pPage)
        return 0;
    const int duration = queryMilliseconds(QStringLiteral("getDuration();"));
    // A duration the page cannot tell reads as 0, which updateMetadata() treats as unknown.
    return duration == -1 ? 0 : duration;
}

void CFlashMediaPlayer::videoWidgetChanged(QWidget* pOldWidget, QWidget* pNewWidget)
{
    // Only a QWebView shows the page: the old view lets go of it, and the new one takes it when a
    // page exists.
    if (auto* pOldView = qobject_cast<QWebView*>(pOldWidget))
        pOldView->setPage(nullptr);
    auto* pNewView = qobject_cast<QWebView*>(pNewWidget);
    if (pNewView && m_pPage)
        pNewView->setPage(m_pPage);
}

void CFlashMediaPlayer::updateVideoGeometry()
{
    QWidget* pWidget = videoWidget();
    if (!m_pPage || !pWidget)
        return;
    runScript(QStringLiteral("setSize(%1,%2);").arg(pWidget->width()).arg(pWidget->height()));
    // Setting the viewport to zero first makes the page see a change even when the widget's size
    // has not changed.
    m_pPage->setViewportSize(QSize(0, 0));
    m_pPage->setViewportSize(pWidget->size());
}

void CFlashMediaPlayer::onJSEvent(const QString& url)
{
    // The bridge calls this from inside the page's script; handling the event on a later turn
    // keeps player calls out of that script call.
    QMetaObject::invokeMethod(this, "handleJSEvent", Qt::QueuedConnection, Q_ARG(QString, url));
}

void CFlashMediaPlayer::handleJSEvent(const QString& text)
{
    const QUrl url(text);
    if (url.scheme() != QLatin1String(EVENT_SCHEME))
        return;
    const QString event = url.host();
    const QUrlQuery query(url);
    if (event == QLatin1String(EVENT_READY)) {
        m_ready = true;
        // Once ready, the page is muted or unmuted to match the current profile.
        QMetaObject::invokeMethod(this, "onActiveProfileChanged", Qt::QueuedConnection);
    } else if (event == QLatin1String(EVENT_STATE_CHANGED)) {
        onPageStateChanged(query.queryItemValue(QLatin1String(STATE_ITEM), QUrl::FullyDecoded));
    } else if (event == QLatin1String(EVENT_ERROR)) {
        qDebug().noquote().nospace()
            << "CFlashMediaPlayer::handleJSEvent: onError: "
            << query.queryItemValue(QLatin1String(CODE_ITEM), QUrl::FullyDecoded);
        // A page error rebuilds the page and reports the error.
        reset();
        onError();
    }
}

// The page is loaded with play "false": playback starts when it has cued the video.
void CFlashMediaPlayer::onPageStateChanged(const QString& stateText)
{
    const int oldPageState = m_pageState;
    m_pageState = pageStateOf(stateText);
    // A cue starts playback only while the player is in the loaded state.
    if (m_pageState == PAGE_CUED && state() == STATE_LOADED) {
        QMetaObject::invokeMethod(this, "play", Qt::QueuedConnection);
    } else if (m_pageState == PAGE_UNSTARTED) {
        stop();
    } else if (m_pageState == PAGE_ENDED) {
        onEOF();
    } else if (m_pageState == PAGE_PLAYING || m_pageState == PAGE_BUFFERING) {
        updateMetadata();
        updateVideoGeometry();
        // The watchdog restarts only on playing, so its first check comes a full interval after
        // playback resumes; buffering leaves it stopped.
        m_watchDogTimer.stop();
        if (m_pageState == PAGE_PLAYING)
            m_watchDogTimer.start();
    }
    // Buffering is reported on entering it and on leaving it: a change from PAGE_BUFFERING to
    // PAGE_PLAYING sends onBuffering(false).
    if (m_pageState == PAGE_BUFFERING || oldPageState == PAGE_BUFFERING)
        onBuffering(m_pageState == PAGE_BUFFERING);
}

// The duration is asked again until the page knows it.
void CFlashMediaPlayer::updateMetadata()
{
    CMediaMetadata& metadata = mutableMetadata();
    metadata.setMediaType(CMediaMetadata::MEDIATYPE_VIDEO);
    metadata.setSeekable(CMediaMetadata::SEEKABLE_YES);
    // Once the duration is known it is not asked for again; a 0 answer tries again after 500 ms.
    if (metadata.duration() == 0) {
        const int duration = queryDuration();
        if (duration != 0)
            metadata.setDuration(duration);
        else
            m_durationRetryTimer.start();
    }
    metadata.notify();
}

// Reloads the video at the last position when it stopped moving while the page plays. A page
// that cannot tell its position (paused by itself, buffering, or with no usable answer) is
// not taken for stuck.
void CFlashMediaPlayer::onWatchDogTimer()
{
    if (!m_pPage)
        return;
    if (state() != STATE_PLAYING) {
        m_watchDogTimer.stop();
        return;
    }
    const int position = queryPosition();
    // Example: positions of 42000 and then 42000 again three seconds later reload the video at
    // second 42; 42000 and then 45000 only records 45000.
    if (position == -1)
        return;
    if (position != m_lastPosition) {
        m_lastPosition = position;
        return;
    }
    qDebug("CFlashMediaPlayer::onWatchDogTimer: player got stuck");
    runScript(QStringLiteral("loadVideo(%1,\"%2\");")
                  .arg(scriptString(m_videoId), QString::number(m_lastPosition / MS_PER_SECOND)));
    // The timer stays stopped until the page reports playing again.
    m_watchDogTimer.stop();
}

void CFlashMediaPlayer::onActiveProfileChanged()
{
    if (!m_pPage)
        return;
    char* pProfile = profile_get_profile();
    const QString profile = QString::fromUtf8(pProfile);
    // The profile name is a string from the library, freed here with g_free().
    g_free(pProfile);
    qDebug().noquote().nospace() << "CFlashMediaPlayer::onActiveProfileChanged: " << profile;
    runScript(profile == QLatin1String(SILENT_PROFILE) ? QStringLiteral("mute();")
                                                        : QStringLiteral("unMute();"));
}

} // namespace Orvik
