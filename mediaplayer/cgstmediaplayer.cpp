#include "mediaplayer/cgstmediaplayer.h"

#include "core/checkptr.h"
#include "mediaplayer/cmediapipelinegate.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

namespace Orvik {

namespace {

const QLatin1String FILE_URL_PREFIX("file://");
const int BUFFER_FULL_PERCENT = 100;
const char NO_DISPLAY_VIDEO_SINK[] = "fakesink";
// Compared without the error's domain (among resource errors it means "not found"): a stopped
// player ignores it.
const int ERROR_CODE_QUIET_WHEN_STOPPED = 3;

QByteArray& audioSinkDescription()
{
    static QByteArray description;
    return description;
}

// The library keeps a song whose path is text as "file://" followed by the path as it is on disk,
// which is no valid URI once the path holds "#", "%", blanks and the like. Such a text, and any
// whose absolute path names an existing file, becomes a proper file URI; every other address goes
// to GStreamer as given, such as the "file://localhost/" URI with the bytes percent-encoded that
// the library keeps for a path that is no text.
QByteArray toPipelineUri(const QString& url)
{
    const QString path = url.mid(FILE_URL_PREFIX.size());
    if (!url.startsWith(FILE_URL_PREFIX) || !path.startsWith(QLatin1Char('/')))
        return url.toUtf8();
    if (QFileInfo::exists(path) || !QUrl(url, QUrl::StrictMode).isValid())
        return QUrl::fromLocalFile(path).toEncoded();
    return url.toUtf8();
}

int toMilliseconds(gint64 nanoseconds)
{
    return int(nanoseconds / GST_MSECOND);
}

// 0 for an active pad, the way gst_iterator_find_custom() wants its match.
gint compareActivePad(gconstpointer pItem, gconstpointer)
{
    const auto* pValue = static_cast<const GValue*>(pItem);
    return gst_pad_is_active(GST_PAD(g_value_get_object(pValue))) ? 0 : 1;
}

} // namespace

CGstMediaPlayer::CGstMediaPlayer(QObject* parent)
    : CMediaPlayer(parent)
{
    init();
}

CGstMediaPlayer::~CGstMediaPlayer()
{
    deinit();
}

void CGstMediaPlayer::setAudioSinkDescription(const QByteArray& description)
{
    audioSinkDescription() = description;
}

void CGstMediaPlayer::init()
{
    qDebug("CGstMediaPlayer::init, Initialization...");
    CMediaPipelineGate::install();
    m_pPlaybin = gst_element_factory_make("playbin", "playbin");
    if (!m_pPlaybin)
        return;
    gst_object_ref_sink(m_pPlaybin);
    watchBus();
    setVideoSink();
    setAudioSink();
    m_lastState = GST_STATE_NULL;
    qDebug("CGstMediaPlayer::init, Initialized");
}

// The bus watch and its handlers go with the pipeline, so that a reset leaves nothing behind.
void CGstMediaPlayer::deinit()
{
    if (m_pPlaybin) {
        unwatchBus();
        gst_element_set_state(m_pPlaybin, GST_STATE_NULL);
        gst_object_unref(m_pPlaybin);
        m_pPlaybin = nullptr;
    }
    setVideoWidget(nullptr);
}

void CGstMediaPlayer::watchBus()
{
    GstBus* pBus = gst_element_get_bus(m_pPlaybin);
    MD_CHECK_PTR(pBus);
    if (!pBus)
        return;
    gst_bus_add_signal_watch(pBus);
    g_signal_connect(pBus, "message::error", G_CALLBACK(cbPlayerError), this);
    g_signal_connect(pBus, "message::tag", G_CALLBACK(cbTagFound), this);
    g_signal_connect(pBus, "message::eos", G_CALLBACK(cbEndOfStream), this);
    g_signal_connect(pBus, "message::state-changed", G_CALLBACK(cbStateChanged), this);
    g_signal_connect(pBus, "message::buffering", G_CALLBACK(cbBuffering), this);
    g_signal_connect(pBus, "message::duration-changed", G_CALLBACK(cbDurationChanged), this);
    gst_object_unref(pBus);
}

void CGstMediaPlayer::unwatchBus()
{
    GstBus* pBus = gst_element_get_bus(m_pPlaybin);
    if (!pBus)
        return;
    g_signal_handlers_disconnect_by_data(pBus, this);
    gst_bus_remove_signal_watch(pBus);
    gst_object_unref(pBus);
}

// Headless there is no display for either sink; audio still plays, and the video goes nowhere.
// Left to itself playbin would try every video sink there is, and some (DirectFB's) crash the
// process without a display of their own.
void CGstMediaPlayer::setVideoSink()
{
    GstElement* pSink = createDisplaySink();
    if (!pSink) {
        qCritical("CGstMediaPlayer::init() Failed to create video sink");
        pSink = createVideoSink(NO_DISPLAY_VIDEO_SINK);
    }
    if (!pSink)
        return;
    gst_element_set_state(pSink, GST_STATE_NULL);
    g_object_set(m_pPlaybin, "video-sink", pSink, nullptr);
    gst_object_unref(pSink);
}

GstElement* CGstMediaPlayer::createDisplaySink()
{
    GstElement* pSink = createVideoSink("xvimagesink");
    if (!pSink)
        pSink = createVideoSink("ximagesink");
    if (pSink)
        g_object_set(pSink, "force-aspect-ratio", TRUE, nullptr);
    return pSink;
}

GstElement* CGstMediaPlayer::createVideoSink(const char* factoryName)
{
    GstElement* pSink = gst_element_factory_make(factoryName, "videosink");
    if (!pSink) {
        qDebug("CGstMediaPlayer::createVideoSink: failed to create video sink: %s", factoryName);
        return nullptr;
    }
    gst_object_ref_sink(pSink);
    if (gst_element_set_state(pSink, GST_STATE_READY) != GST_STATE_CHANGE_SUCCESS) {
        gst_element_set_state(pSink, GST_STATE_NULL);
        gst_object_unref(pSink);
        return nullptr;
    }
    return pSink;
}

// A single element is used as it is, the way gst-launch-1.0 reads such a property: wrapped in a
// bin of its own it costs playbin's sink thread noticeably more.
void CGstMediaPlayer::setAudioSink()
{
    const QByteArray& description = audioSinkDescription();
    if (description.isEmpty())
        return;
    GError* pError = nullptr;
    GstElement* pSink = gst_parse_bin_from_description_full(
        description.constData(), TRUE, nullptr, GST_PARSE_FLAG_NO_SINGLE_ELEMENT_BINS, &pError);
    if (pError) {
        qWarning("CGstMediaPlayer::init: no audio sink \"%s\": %s", description.constData(),
                 pError->message);
        g_error_free(pError);
    }
    if (pSink)
        g_object_set(m_pPlaybin, "audio-sink", pSink, nullptr);
}

QByteArray CGstMediaPlayer::setPipelineUri(const QString& url)
{
    const QByteArray uri = toPipelineUri(url);
    g_object_set(m_pPlaybin, "uri", uri.constData(), nullptr);
    return uri;
}

bool CGstMediaPlayer::setPipelineState(GstState state)
{
    return gst_element_set_state(m_pPlaybin, state) != GST_STATE_CHANGE_FAILURE;
}

// Loading starts playback on the next turn of the event loop. The song is the one local file
// that the pipeline may open.
bool CGstMediaPlayer::doLoad(const QString& url)
{
    if (!m_pPlaybin)
        return false;
    CMediaPipelineGate::allowLocalFile(m_pPlaybin, setPipelineUri(url));
    QMetaObject::invokeMethod(this, "play", Qt::QueuedConnection);
    return true;
}

bool CGstMediaPlayer::doPlay()
{
    return m_pPlaybin && setPipelineState(GST_STATE_PLAYING);
}

bool CGstMediaPlayer::doPause()
{
    return m_pPlaybin && setPipelineState(GST_STATE_PAUSED);
}

bool CGstMediaPlayer::doStop()
{
    if (!m_pPlaybin)
        return false;
    return m_lastState == GST_STATE_NULL || setPipelineState(GST_STATE_READY);
}

bool CGstMediaPlayer::doSeek(int position)
{
    if (!m_pPlaybin || metadata().seekable() != CMediaMetadata::SEEKABLE_YES)
        return false;
    return gst_element_seek_simple(m_pPlaybin, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                                   gint64(position) * GST_MSECOND);
}

bool CGstMediaPlayer::doReset()
{
    if (!m_pPlaybin)
        return false;
    QWidget* pWidget = videoWidget();
    deinit();
    init();
    setVideoWidget(pWidget);
    return true;
}

int CGstMediaPlayer::queryPosition()
{
    if (!m_pPlaybin || m_lastState != GST_STATE_PLAYING)
        return -1;
    return pipelinePosition();
}

// The video sink opens a window of its own; nothing is bound to the widget.
void CGstMediaPlayer::videoWidgetChanged(QWidget*, QWidget*)
{
}

void CGstMediaPlayer::updateVideoGeometry()
{
}

int CGstMediaPlayer::pipelinePosition() const
{
    gint64 nanoseconds = 0;
    if (!gst_element_query_position(m_pPlaybin, GST_FORMAT_TIME, &nanoseconds))
        return -1;
    return toMilliseconds(nanoseconds);
}

int CGstMediaPlayer::pipelineDuration() const
{
    gint64 nanoseconds = 0;
    if (!gst_element_query_duration(m_pPlaybin, GST_FORMAT_TIME, &nanoseconds))
        return -1;
    return toMilliseconds(nanoseconds);
}

void CGstMediaPlayer::cbPlayerError(GstBus*, GstMessage* pMessage, gpointer pData)
{
    Q_ASSERT(GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_ERROR);
    if (GST_MESSAGE_TYPE(pMessage) != GST_MESSAGE_ERROR)
        return;
    GError* pError = nullptr;
    gchar* pDebug = nullptr;
    gst_message_parse_error(pMessage, &pError, &pDebug);
    static_cast<CGstMediaPlayer*>(pData)->handleError(pError);
    g_error_free(pError);
    g_free(pDebug);
}

void CGstMediaPlayer::cbTagFound(GstBus*, GstMessage* pMessage, gpointer pData)
{
    Q_ASSERT(GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_TAG);
    if (GST_MESSAGE_TYPE(pMessage) != GST_MESSAGE_TAG)
        return;
    GstTagList* pTagList = nullptr;
    gst_message_parse_tag(pMessage, &pTagList);
    if (!pTagList)
        return;
    static_cast<CGstMediaPlayer*>(pData)->handleTag(pTagList);
    gst_tag_list_unref(pTagList);
}

void CGstMediaPlayer::cbEndOfStream(GstBus*, GstMessage* pMessage, gpointer pData)
{
    Q_ASSERT(GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_EOS);
    if (GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_EOS)
        static_cast<CGstMediaPlayer*>(pData)->handleEndOfStream();
}

// Only the pipeline's own changes count, not those of the elements inside it.
void CGstMediaPlayer::cbStateChanged(GstBus*, GstMessage* pMessage, gpointer pData)
{
    Q_ASSERT(GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_STATE_CHANGED);
    auto* pPlayer = static_cast<CGstMediaPlayer*>(pData);
    if (GST_MESSAGE_TYPE(pMessage) != GST_MESSAGE_STATE_CHANGED
        || GST_MESSAGE_SRC(pMessage) != GST_OBJECT(pPlayer->m_pPlaybin))
        return;
    GstState oldState = GST_STATE_VOID_PENDING;
    GstState newState = GST_STATE_VOID_PENDING;
    GstState pendingState = GST_STATE_VOID_PENDING;
    gst_message_parse_state_changed(pMessage, &oldState, &newState, &pendingState);
    pPlayer->handleStateChanged(oldState, newState, pendingState);
}

void CGstMediaPlayer::cbBuffering(GstBus*, GstMessage* pMessage, gpointer pData)
{
    Q_ASSERT(GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_BUFFERING);
    if (GST_MESSAGE_TYPE(pMessage) != GST_MESSAGE_BUFFERING)
        return;
    gint percent = 0;
    gst_message_parse_buffering(pMessage, &percent);
    static_cast<CGstMediaPlayer*>(pData)->handleBuffering(percent);
}

void CGstMediaPlayer::cbDurationChanged(GstBus*, GstMessage* pMessage, gpointer pData)
{
    Q_ASSERT(GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_DURATION_CHANGED);
    if (GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_DURATION_CHANGED)
        static_cast<CGstMediaPlayer*>(pData)->handleDurationChanged();
}

void CGstMediaPlayer::handleError(GError* pError)
{
    qWarning("CGstMediaPlayer::handleError, err: %d, %s", pError->code,
             pError->message ? pError->message : "");
    if (pError->code == ERROR_CODE_QUIET_WHEN_STOPPED && state() == STATE_STOPPED)
        return;
    onError();
}

bool CGstMediaPlayer::readStringTag(const GstTagList* pTagList, const char* tag, QString* pText)
{
    gchar* pValue = nullptr;
    if (!gst_tag_list_get_string(pTagList, tag, &pValue))
        return false;
    *pText = QString::fromUtf8(pValue);
    g_free(pValue);
    return true;
}

void CGstMediaPlayer::handleTag(GstTagList* pTagList)
{
    CMediaMetadata& metadata = mutableMetadata();
    QString text;
    if (readStringTag(pTagList, GST_TAG_TITLE, &text))
        metadata.setTitle(text);
    if (readStringTag(pTagList, GST_TAG_ARTIST, &text))
        metadata.setArtist(text);
    if (readStringTag(pTagList, GST_TAG_ALBUM, &text))
        metadata.setAlbum(text);
    metadata.notify();
}

void CGstMediaPlayer::handleEndOfStream()
{
    onEOF();
}

// Metadata is read once playback runs, after the bus callback has returned.
void CGstMediaPlayer::handleStateChanged(GstState, GstState newState, GstState)
{
    m_lastState = newState;
    if (newState == GST_STATE_PLAYING)
        QMetaObject::invokeMethod(this, "updateMetadata", Qt::QueuedConnection);
}

// An MP3 file without a length header has no duration when playback starts: the parser works it
// out from the first frames and then reports it.
void CGstMediaPlayer::handleDurationChanged()
{
    if (m_lastState == GST_STATE_PLAYING)
        QMetaObject::invokeMethod(this, "updateMetadata", Qt::QueuedConnection);
}

void CGstMediaPlayer::handleBuffering(int percent)
{
    if (!m_pPlaybin)
        return;
    const bool full = percent >= BUFFER_FULL_PERCENT;
    if (state() == STATE_PLAYING)
        setPipelineState(full ? GST_STATE_PLAYING : GST_STATE_PAUSED);
    onBuffering(!full);
}

// Each field still unknown is asked again; the changes go out in one notification.
void CGstMediaPlayer::updateMetadata()
{
    if (!m_pPlaybin)
        return;
    CMediaMetadata& metadata = mutableMetadata();
    if (metadata.duration() < 1)
        metadata.setDuration(qMax(pipelineDuration(), 0));
    if (metadata.mediaType() == CMediaMetadata::MEDIATYPE_UNKNOWN)
        metadata.setMediaType(activeMediaType());
    if (metadata.seekable() == CMediaMetadata::SEEKABLE_UNKNOWN)
        metadata.setSeekable(seekability());
    metadata.notify();
}

int CGstMediaPlayer::activeMediaType() const
{
    if (hasActiveSink("video-sink"))
        return CMediaMetadata::MEDIATYPE_VIDEO;
    if (hasActiveSink("audio-sink"))
        return CMediaMetadata::MEDIATYPE_AUDIO;
    return CMediaMetadata::MEDIATYPE_UNKNOWN;
}

bool CGstMediaPlayer::hasActiveSink(const char* property) const
{
    GstElement* pSink = nullptr;
    g_object_get(m_pPlaybin, property, &pSink, nullptr);
    if (!pSink)
        return false;
    GstIterator* pPads = gst_element_iterate_sink_pads(pSink);
    GValue activePad = G_VALUE_INIT;
    const bool active = gst_iterator_find_custom(pPads, compareActivePad, &activePad, nullptr);
    if (active)
        g_value_unset(&activePad);
    gst_iterator_free(pPads);
    gst_object_unref(pSink);
    return active;
}

// Unknown (asked again at the next start of playback) while either query fails.
int CGstMediaPlayer::seekability() const
{
    const int duration = pipelineDuration();
    if (pipelinePosition() == -1 || duration == -1)
        return CMediaMetadata::SEEKABLE_UNKNOWN;
    return duration > 0 ? CMediaMetadata::SEEKABLE_YES : CMediaMetadata::SEEKABLE_NO;
}

} // namespace Orvik
