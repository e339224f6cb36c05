#include "mediaplayer/cmediapipelinegate.h"

#include "mediaplayer/cdecodersizegate.h"
#include "mediaplayer/chttpsourcelibrary.h"
#include "transport/chttptransaction.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QUrl>

namespace {

// GStreamer calls its tracer hooks on a tracer object; this one has nothing of its own.
struct OrvikGateTracer
{
    GstTracer parent;
};

struct OrvikGateTracerClass
{
    GstTracerClass parentClass;
};

G_DEFINE_TYPE(OrvikGateTracer, orvik_gate_tracer, GST_TYPE_TRACER)

void orvik_gate_tracer_class_init(OrvikGateTracerClass*)
{
}

void orvik_gate_tracer_init(OrvikGateTracer*)
{
}

} // namespace

namespace Orvik {

namespace {

const char ELEMENT_NEW_HOOK[] = "element-new";
// The bytes of such an address are in the address itself.
const char INLINE_DATA_SCHEME[] = "data";
// The web engine's HTTP source, which fetches through the page's network access.
const char WEB_ENGINE_SOURCE[] = "webkitwebsrc";

GQuark originalActivationQuark()
{
    return g_quark_from_static_string("orvik-original-activation");
}

GQuark localFileQuark()
{
    return g_quark_from_static_string("orvik-local-file");
}

GQuark refusalReportedQuark()
{
    return g_quark_from_static_string("orvik-refusal-reported");
}

bool isUriSource(GstElement* pElement)
{
    return GST_IS_URI_HANDLER(pElement)
           && gst_uri_handler_get_uri_type(GST_URI_HANDLER(pElement)) == GST_URI_SRC;
}

QByteArray addressOf(GstElement* pSource)
{
    gchar* pAddress = gst_uri_handler_get_uri(GST_URI_HANDLER(pSource));
    const QByteArray address(pAddress);
    g_free(pAddress);
    return address;
}

// A source without an address opens nothing: the program feeds it (the web engine's HTTP source
// feeds an "appsrc" of its own), or it has nothing to read. Inline data opens nothing either.
bool opensNothing(const QByteArray& address)
{
    return address.isEmpty() || gst_uri_has_protocol(address.constData(), INLINE_DATA_SCHEME);
}

// The web engine's source hands its work to the GUI thread and waits for it: started on another
// thread (a demuxer's, fetching what a playlist names) it never returns, and holds the demuxer and
// whoever stops the pipeline, the interface among them.
bool isWebEngineSourceOffItsThread(GstElement* pSource)
{
    GstElementFactory* pFactory = gst_element_get_factory(pSource);
    const QCoreApplication* pApplication = QCoreApplication::instance();
    return pFactory && pApplication && g_strcmp0(GST_OBJECT_NAME(pFactory), WEB_ENGINE_SOURCE) == 0
           && QThread::currentThread() != pApplication->thread();
}

// The path of a file: URI; empty for any other address.
QByteArray localPathOf(const char* pUri)
{
    gchar* pPath = g_filename_from_uri(pUri, nullptr, nullptr);
    const QByteArray path(pPath);
    g_free(pPath);
    return path;
}

gpointer duplicateText(gpointer pText, gpointer)
{
    return g_strdup(static_cast<const gchar*>(pText));
}

// The outermost bin that holds the element (the element itself when none does), with a reference.
GstObject* outermostOf(GstElement* pElement)
{
    GstObject* pObject = GST_OBJECT(gst_object_ref(pElement));
    while (GstObject* pParent = gst_object_get_parent(pObject)) {
        gst_object_unref(pObject);
        pObject = pParent;
    }
    return pObject;
}

} // namespace

void CMediaPipelineGate::install()
{
    static const bool installed = [] {
        CHttpSourceLibrary::preferSafeVersion();
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        auto* pTracer = GST_TRACER(
            gst_object_ref_sink(g_object_new(orvik_gate_tracer_get_type(), nullptr)));
        gst_tracing_register_hook(pTracer, ELEMENT_NEW_HOOK, G_CALLBACK(onElementNew));
        gst_object_unref(pTracer);
        CDecoderSizeGate::takeOutOfAutoplugging();
        return true;
    }();
    Q_UNUSED(installed)
}

void CMediaPipelineGate::allowLocalFile(GstElement* pPipeline, const QByteArray& uri)
{
    const QByteArray path = localPathOf(uri.constData());
    g_object_set_qdata_full(G_OBJECT(pPipeline), localFileQuark(),
                            path.isEmpty() ? nullptr : g_strdup(path.constData()), g_free);
}

bool CMediaPipelineGate::isFirstRefusal(GstElement* pElement)
{
    if (g_object_get_qdata(G_OBJECT(pElement), refusalReportedQuark()))
        return false;
    g_object_set_qdata(G_OBJECT(pElement), refusalReportedQuark(), GINT_TO_POINTER(TRUE));
    return true;
}

void CMediaPipelineGate::onElementNew(GObject*, GstClockTime, GstElement* pElement)
{
    if (isUriSource(pElement))
        guardSource(pElement);
    else if (CDecoderSizeGate::isDecoder(pElement))
        CDecoderSizeGate::guard(pElement);
}

void CMediaPipelineGate::guardSource(GstElement* pSource)
{
    GstIterator* pPads = gst_element_iterate_src_pads(pSource);
    gst_iterator_foreach(pPads, guardSourcePad, nullptr);
    gst_iterator_free(pPads);
}

// A source starts when its pad becomes active, be it by the source's own change of state or by
// the element that pulls from it. Only the function is swapped: its data stays with the pad.
// The element is new, so no other thread uses the pad yet.
void CMediaPipelineGate::guardSourcePad(const GValue* pItem, gpointer)
{
    GstPad* pPad = GST_PAD(g_value_get_object(pItem));
    const GstPadActivateModeFunction original = GST_PAD_ACTIVATEMODEFUNC(pPad);
    if (original) {
        g_object_set_qdata(G_OBJECT(pPad), originalActivationQuark(),
                           reinterpret_cast<gpointer>(original));
        GST_PAD_ACTIVATEMODEFUNC(pPad) = activateIfAdmitted;
    }
    gst_pad_add_probe(pPad, GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, refuseScheduling, nullptr, nullptr);
}

gboolean CMediaPipelineGate::activateIfAdmitted(GstPad* pPad, GstObject* pParent, GstPadMode mode,
                                                gboolean active)
{
    if (active && !admits(pPad, REPORTED))
        return FALSE;
    const auto original = reinterpret_cast<GstPadActivateModeFunction>(
        g_object_get_qdata(G_OBJECT(pPad), originalActivationQuark()));
    return original(pPad, pParent, mode, active);
}

// GStreamer's base source starts itself to tell whether it can be read at random places. A
// source is asked so before it is put in its pipeline too, when the gate cannot tell the local
// file of the pipeline yet: the refusal is told only when the source is to start.
GstPadProbeReturn CMediaPipelineGate::refuseScheduling(GstPad* pPad, GstPadProbeInfo* pInfo,
                                                       gpointer)
{
    if (GST_QUERY_TYPE(GST_PAD_PROBE_INFO_QUERY(pInfo)) != GST_QUERY_SCHEDULING
        || admits(pPad, SILENT))
        return GST_PAD_PROBE_OK;
    return GST_PAD_PROBE_DROP;
}

// The address is read each time: a source may be given another one between two starts.
bool CMediaPipelineGate::admits(GstPad* pPad, Refusal refusal)
{
    GstElement* pSource = gst_pad_get_parent_element(pPad);
    if (!pSource)
        return false;
    const QByteArray address = addressOf(pSource);
    const char* pReason = refusalReason(pSource, address);
    if (pReason && refusal == REPORTED)
        reportRefusal(pSource, address, pReason);
    gst_object_unref(pSource);
    return !pReason;
}

const char* CMediaPipelineGate::refusalReason(GstElement* pSource, const QByteArray& address)
{
    if (isWebEngineSourceOffItsThread(pSource))
        return "the web engine's source works on the GUI thread only";
    if (opensNothing(address) || CHttpTransaction::isWebAddress(QUrl::fromEncoded(address))
        || isLocalFileOfPipeline(pSource, address))
        return nullptr;
    return "not a web address";
}

bool CMediaPipelineGate::isLocalFileOfPipeline(GstElement* pSource, const QByteArray& address)
{
    const QByteArray path = localPathOf(address.constData());
    if (path.isEmpty())
        return false;
    GstObject* pPipeline = outermostOf(pSource);
    // Duplicated under GLib's lock: the player may give the pipeline its next song meanwhile.
    auto* pAllowed = static_cast<gchar*>(
        g_object_dup_qdata(G_OBJECT(pPipeline), localFileQuark(), duplicateText, nullptr));
    gst_object_unref(pPipeline);
    const bool allowed = pAllowed && path == pAllowed;
    g_free(pAllowed);
    return allowed;
}

// Once per source, however often it is asked to start.
void CMediaPipelineGate::reportRefusal(GstElement* pSource, const QByteArray& address,
                                       const char* pReason)
{
    if (!isFirstRefusal(pSource))
        return;
    qWarning("CMediaPipelineGate: %s refused %s: %s", GST_ELEMENT_NAME(pSource),
             address.constData(), pReason);
    GST_ELEMENT_ERROR(pSource, RESOURCE, NOT_AUTHORIZED,
                      ("%s refused: %s", address.constData(), pReason), (nullptr));
}

} // namespace Orvik
