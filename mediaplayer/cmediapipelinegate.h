#ifndef ORVIK_CMEDIAPIPELINEGATE_H
#define ORVIK_CMEDIAPIPELINEGATE_H

#include <QByteArray>

#include <gst/gst.h>

namespace Orvik {

// Keeps every GStreamer pipeline of the process, the web engine's media elements among them,
// from opening local files and from decoding pictures beyond the program's bound. GStreamer makes
// sources of its own: playbin one for the address it plays, an adaptive stream's demuxer one for
// each playlist and fragment that a playlist names. The gate watches every element that a factory
// makes (a tracer hook of GStreamer's), wherever it is made:
// - A source that reads an address (a URI handler) opens it only when it is a web address (http,
//   https), inline data ("data:"), or the local file that the player of its pipeline was given
//   (allowLocalFile()); one without an address, which the program feeds itself, opens nothing.
//   Any other is never started: its pads refuse to become active and it answers no scheduling
//   query (GStreamer starts a source to answer one). It posts a resource error instead, which
//   the player of the pipeline reports.
// - The web engine's HTTP source is started on the GUI thread only: on any other it would never
//   return (it waits for the GUI thread), holding the interface once the pipeline is stopped.
// - Video and picture decoders are bounded by CDecoderSizeGate.
// Installed once, before any pipeline is made: by the players and by every web page.
class CMediaPipelineGate
{
public:
    // Initialises GStreamer when nobody has, with the HTTP library that CHttpSourceLibrary
    // prefers; the later calls do nothing.
    static void install();
    // The one local file (a file: URI) that the pipeline may open besides the addresses above:
    // the song that the local player was given. A later call replaces it.
    static void allowLocalFile(GstElement* pPipeline, const QByteArray& uri);
    // True the first time it is asked about the element only, so that the gate tells each
    // element's refusal once, however often the element is refused.
    static bool isFirstRefusal(GstElement* pElement);

private:
    enum Refusal
    {
        SILENT,
        REPORTED
    };

    static void onElementNew(GObject* pTracer, GstClockTime time, GstElement* pElement);
    static void guardSource(GstElement* pSource);
    static void guardSourcePad(const GValue* pItem, gpointer pData);
    static gboolean activateIfAdmitted(GstPad* pPad, GstObject* pParent, GstPadMode mode,
                                       gboolean active);
    static GstPadProbeReturn refuseScheduling(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer pData);
    static bool admits(GstPad* pPad, Refusal refusal);
    // Null when the source may open its address.
    static const char* refusalReason(GstElement* pSource, const QByteArray& address);
    static bool isLocalFileOfPipeline(GstElement* pSource, const QByteArray& address);
    static void reportRefusal(GstElement* pSource, const QByteArray& address, const char* pReason);
};

} // namespace Orvik

#endif
