/*
 * Makes MP3 fixtures at test time. encode() builds a GStreamer pipeline from text, a test tone
 * through the LAME encoder at a constant bit rate into a file sink, and runs it until its end of
 * stream; tag() rewrites the file's tags through TagLib. GStreamer is initialised on the first
 * encode() that finds it uninitialised.
 */
#include "tests/support/mp3fixture.h"

#include <QFile>

#include <gst/gst.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

namespace Orvik::Test {

namespace {

const int SAMPLE_RATE = 44100;
const int BUFFER_MS = 10;
// The longest runToEnd waits for the pipeline to end or fail.
const GstClockTime ENCODE_TIMEOUT = 60 * GST_SECOND;

TagLib::String toTagText(const QString& text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

bool runToEnd(GstElement* pPipeline)
{
    if (gst_element_set_state(pPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    GstBus* pBus = gst_element_get_bus(pPipeline);
    // Waits for end of stream or an error, at most ENCODE_TIMEOUT; a timeout gives null and counts
    // as failure.
    GstMessage* pMessage = gst_bus_timed_pop_filtered(
        pBus, ENCODE_TIMEOUT, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = pMessage && GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_EOS;
    if (pMessage)
        gst_message_unref(pMessage);
    gst_object_unref(pBus);
    // Setting the state to NULL stops the pipeline, so the file sink closes its file, whether the
    // stream ended or not.
    gst_element_set_state(pPipeline, GST_STATE_NULL);
    return ended;
}

} // namespace

bool Mp3Fixture::encode(const QString& path, int durationMs, int kbps, int channels)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // For durationMs 1500: 150 buffers of 441 samples, 66150 samples or 1.5 s at 44100 Hz. The
    // division drops any remainder below 10 ms, so durations under 10 ms give no buffers.
    const QByteArray description =
        QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=%2 ! "
                       "audio/x-raw,rate=%3,channels=%4 ! "
                       "lamemp3enc target=bitrate cbr=true bitrate=%5 ! filesink name=out")
            .arg(durationMs / BUFFER_MS)
            .arg(SAMPLE_RATE * BUFFER_MS / 1000)
            .arg(SAMPLE_RATE)
            .arg(channels)
            .arg(kbps)
            .toUtf8();
    GError* pError = nullptr;
    GstElement* pPipeline = gst_parse_launch(description.constData(), &pError);
    // gst_parse_launch can give a pipeline together with an error, so the error is only logged and
    // only a null pipeline ends the call.
    if (pError) {
        qWarning("Mp3Fixture::encode: %s", pError->message);
        g_error_free(pError);
    }
    if (!pPipeline)
        return false;
    // Takes ownership of the pipeline's floating reference, so the unref below releases it.
    gst_object_ref_sink(pPipeline);
    // The path is set on the named sink after parsing, so it needs no quoting inside the
    // description.
    GstElement* pSink = gst_bin_get_by_name(GST_BIN(pPipeline), "out");
    g_object_set(pSink, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(pSink);
    const bool encoded = runToEnd(pPipeline);
    gst_object_unref(pPipeline);
    return encoded;
}

bool Mp3Fixture::tag(const QString& path, const QString& title, const QString& artist,
                     const QString& album)
{
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    if (!file.isValid())
        return false;
    TagLib::ID3v2::Tag* pTag = file.ID3v2Tag(true);
    pTag->setTitle(toTagText(title));
    pTag->setArtist(toTagText(artist));
    pTag->setAlbum(toTagText(album));
    // StripOthers removes any ID3v1 or APE tag as the ID3v2 tag is saved.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
}

} // namespace Orvik::Test
