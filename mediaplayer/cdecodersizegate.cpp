#include "mediaplayer/cdecodersizegate.h"

#include "mediaplayer/cmediapipelinegate.h"

#include <QDebug>

namespace {

// A buffer pool that hands out no buffer: a decoder given it for an oversized frame allocates
// none and fails.
struct OrvikRefusingPool
{
    GstBufferPool parent;
};

struct OrvikRefusingPoolClass
{
    GstBufferPoolClass parentClass;
};

G_DEFINE_TYPE(OrvikRefusingPool, orvik_refusing_pool, GST_TYPE_BUFFER_POOL)

GstFlowReturn refuseBuffer(GstBufferPool*, GstBuffer**, GstBufferPoolAcquireParams*)
{
    return GST_FLOW_NOT_NEGOTIATED;
}

void orvik_refusing_pool_class_init(OrvikRefusingPoolClass* pClass)
{
    GST_BUFFER_POOL_CLASS(pClass)->alloc_buffer = refuseBuffer;
}

void orvik_refusing_pool_init(OrvikRefusingPool*)
{
}

} // namespace

namespace Orvik {

namespace {

// Decoders that build the whole picture in memory of their own before they tell its size: a
// GdkPixbuf loader, and the JPEG 2000 decoder, which decodes the whole code stream first.
const char* const WHOLE_PICTURE_DECODERS[] = {"gdkpixbufdec", "openjpegdec"};

// Decoders whose class names video or pictures.
const GstElementFactoryListType PICTURE_DECODERS = GST_ELEMENT_FACTORY_TYPE_DECODER
                                                   | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO
                                                   | GST_ELEMENT_FACTORY_TYPE_MEDIA_IMAGE;
// The output's format and the pool asked for its frames.
const GstPadProbeType OUTPUT_TRAFFIC =
    GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM);

} // namespace

bool CDecoderSizeGate::isDecoder(GstElement* pElement)
{
    GstElementFactory* pFactory = gst_element_get_factory(pElement);
    return pFactory && gst_element_factory_list_is_type(pFactory, PICTURE_DECODERS);
}

void CDecoderSizeGate::guard(GstElement* pDecoder)
{
    GstIterator* pPads = gst_element_iterate_pads(pDecoder);
    gst_iterator_foreach(pPads, guardPad, nullptr);
    gst_iterator_free(pPads);
}

void CDecoderSizeGate::takeOutOfAutoplugging()
{
    for (const char* pName : WHOLE_PICTURE_DECODERS) {
        GstPluginFeature* pFeature = gst_registry_lookup_feature(gst_registry_get(), pName);
        if (!pFeature)
            continue;
        gst_plugin_feature_set_rank(pFeature, GST_RANK_NONE);
        gst_object_unref(pFeature);
    }
}

void CDecoderSizeGate::guardPad(const GValue* pItem, gpointer)
{
    GstPad* pPad = GST_PAD(g_value_get_object(pItem));
    if (GST_PAD_IS_SINK(pPad))
        gst_pad_add_probe(pPad, GST_PAD_PROBE_TYPE_BUFFER, refuseInput, nullptr, nullptr);
    else
        gst_pad_add_probe(pPad, OUTPUT_TRAFFIC, refuseOutput, nullptr, nullptr);
}

// The input's format is taken, so that decodebin keeps the decoder (one refused there would pass
// for a missing decoder, which the web engine waits for instead of failing the video), but none of
// its data: a picture decoder would inflate it all, whether it can make the frame or not.
GstPadProbeReturn CDecoderSizeGate::refuseInput(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer)
{
    GstCaps* pCaps = gst_pad_get_current_caps(pPad);
    const bool oversized = pCaps && isOversized(pCaps);
    if (pCaps)
        gst_caps_unref(pCaps);
    if (!oversized)
        return GST_PAD_PROBE_OK;
    report(pPad);
    gst_buffer_unref(GST_PAD_PROBE_INFO_BUFFER(pInfo));
    GST_PAD_PROBE_INFO_FLOW_RETURN(pInfo) = GST_FLOW_NOT_NEGOTIATED;
    return GST_PAD_PROBE_HANDLED;
}

GstPadProbeReturn CDecoderSizeGate::refuseOutput(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer)
{
    if (GST_PAD_PROBE_INFO_TYPE(pInfo) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM)
        return refuseCaps(pPad, pInfo);
    return refuseAllocation(pInfo);
}

// The caps event declares the format of the decoder's frames: nobody downstream gets it.
GstPadProbeReturn CDecoderSizeGate::refuseCaps(GstPad* pPad, GstPadProbeInfo* pInfo)
{
    GstEvent* pEvent = GST_PAD_PROBE_INFO_EVENT(pInfo);
    if (GST_EVENT_TYPE(pEvent) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps* pCaps = nullptr;
    gst_event_parse_caps(pEvent, &pCaps);
    if (!isOversized(pCaps))
        return GST_PAD_PROBE_OK;
    report(pPad);
    gst_event_unref(pEvent);
    GST_PAD_PROBE_INFO_FLOW_RETURN(pInfo) = GST_FLOW_NOT_NEGOTIATED;
    return GST_PAD_PROBE_HANDLED;
}

// A decoder that goes on after its format was refused asks for a buffer pool for the frame.
GstPadProbeReturn CDecoderSizeGate::refuseAllocation(GstPadProbeInfo* pInfo)
{
    GstQuery* pQuery = GST_PAD_PROBE_INFO_QUERY(pInfo);
    if (GST_QUERY_TYPE(pQuery) != GST_QUERY_ALLOCATION)
        return GST_PAD_PROBE_OK;
    GstCaps* pCaps = nullptr;
    gst_query_parse_allocation(pQuery, &pCaps, nullptr);
    if (!pCaps || !isOversized(pCaps))
        return GST_PAD_PROBE_OK;
    GstBufferPool* pPool =
        GST_BUFFER_POOL(gst_object_ref_sink(g_object_new(orvik_refusing_pool_get_type(), nullptr)));
    gst_query_add_allocation_pool(pQuery, pPool, 0, 0, 0);
    gst_object_unref(pPool);
    return GST_PAD_PROBE_HANDLED;
}

// Once per decoder: its stream error, which the player reports.
void CDecoderSizeGate::report(GstPad* pPad)
{
    GstElement* pDecoder = gst_pad_get_parent_element(pPad);
    if (!pDecoder)
        return;
    if (CMediaPipelineGate::isFirstRefusal(pDecoder)) {
        qWarning("CDecoderSizeGate: %s refused a picture longer than %d pixels on a side",
                 GST_ELEMENT_NAME(pDecoder), MAX_SIDE);
        GST_ELEMENT_ERROR(pDecoder, STREAM, DECODE,
                          ("picture longer than %d pixels on a side refused", MAX_SIDE), (nullptr));
    }
    gst_object_unref(pDecoder);
}

bool CDecoderSizeGate::isOversized(const GstCaps* pCaps)
{
    for (guint index = 0; index < gst_caps_get_size(pCaps); ++index) {
        const GstStructure* pFormat = gst_caps_get_structure(pCaps, index);
        int width = 0;
        int height = 0;
        gst_structure_get_int(pFormat, "width", &width);
        gst_structure_get_int(pFormat, "height", &height);
        if (CPictureReader::isOversized(QSize(width, height)))
            return true;
    }
    return false;
}

} // namespace Orvik
