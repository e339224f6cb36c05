/*
 * Registers, once per process, an empty GStreamer tracer type whose pad-push-pre hook reads the
 * current caps of each pad that pushes a buffer. Any raw video format wider or taller than the
 * limit raises a shared flag. start() sets the limit and clears the flag, reset() only clears it,
 * and sawLongerSide() reads it. The atomics let streaming threads write while the test thread
 * reads.
 */
#include "tests/support/framewatch.h"

#include <QtGlobal>

#include <gst/gst.h>

#include <atomic>

namespace {

struct OrvikTestFrameTracer
{
    GstTracer parent;
};

struct OrvikTestFrameTracerClass
{
    GstTracerClass parentClass;
};

G_DEFINE_TYPE(OrvikTestFrameTracer, orvik_test_frame_tracer, GST_TYPE_TRACER)

void orvik_test_frame_tracer_class_init(OrvikTestFrameTracerClass*)
{
}

void orvik_test_frame_tracer_init(OrvikTestFrameTracer*)
{
}

std::atomic<int> maxSide{0};
std::atomic<bool> sawLonger{false};

// Decoded frames only: a compressed picture's format tells its size too.
bool isLongerFrame(const GstCaps* pCaps)
{
    for (guint index = 0; index < gst_caps_get_size(pCaps); ++index) {
        const GstStructure* pFormat = gst_caps_get_structure(pCaps, index);
        if (!gst_structure_has_name(pFormat, "video/x-raw"))
            continue;
        int width = 0;
        int height = 0;
        // A format with no width or height keeps 0, which never exceeds the limit.
        gst_structure_get_int(pFormat, "width", &width);
        gst_structure_get_int(pFormat, "height", &height);
        if (width > maxSide || height > maxSide)
            return true;
    }
    return false;
}

void onPadPush(GObject*, GstClockTime, GstPad* pPad, GstBuffer*)
{
    GstCaps* pCaps = gst_pad_get_current_caps(pPad);
    if (!pCaps)
        return;
    if (isLongerFrame(pCaps))
        sawLonger = true;
    gst_caps_unref(pCaps);
}

} // namespace

namespace Orvik::Test {

void FrameWatch::start(int side)
{
    // The static initializer runs only on the first call; later calls only set the limit and clear
    // the flag.
    static const bool started = [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        auto* pTracer = GST_TRACER(
            gst_object_ref_sink(g_object_new(orvik_test_frame_tracer_get_type(), nullptr)));
        gst_tracing_register_hook(pTracer, "pad-push-pre", G_CALLBACK(onPadPush));
        gst_object_unref(pTracer);
        return true;
    }();
    Q_UNUSED(started)
    maxSide = side;
    reset();
}

bool FrameWatch::sawLongerSide()
{
    return sawLonger;
}

void FrameWatch::reset()
{
    sawLonger = false;
}

} // namespace Orvik::Test
