#ifndef ORVIK_TEST_FRAMEWATCH_H
#define ORVIK_TEST_FRAMEWATCH_H

namespace Orvik::Test {

// Watches every buffer that any pad of the process pushes (a GStreamer tracer hook): tells
// whether one went out as a video frame or picture longer than the side given, that is whether
// a decoder made one. The web engine's pipelines are watched too.
class FrameWatch
{
public:
    // From now on; once per process.
    static void start(int maxSide);
    static bool sawLongerSide();
    static void reset();
};

} // namespace Orvik::Test

#endif
