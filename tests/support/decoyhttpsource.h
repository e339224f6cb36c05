#ifndef ORVIK_TEST_DECOYHTTPSOURCE_H
#define ORVIK_TEST_DECOYHTTPSOURCE_H

namespace Orvik::Test {

// A source element for http:// and https:// registered above GStreamer's own HTTP source, the
// way the web view registers its source once it has made a media element. It has no pads, so a
// pipeline that opens a stream with it never plays.
class DecoyHttpSource
{
public:
    static constexpr const char* FACTORY_NAME = "decoyhttpsrc";
    // Once per process; true when the element is registered.
    static bool registerElement();
};

} // namespace Orvik::Test

#endif
