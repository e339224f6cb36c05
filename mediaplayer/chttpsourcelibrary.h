#ifndef ORVIK_CHTTPSOURCELIBRARY_H
#define ORVIK_CHTTPSOURCELIBRARY_H

namespace Orvik {

// GStreamer's HTTP source ("souphttpsrc", and the adaptive demuxers' downloads) works with either
// major version of the libsoup HTTP library, and takes the one that is in the process already,
// else version 3. With version 3.2 (Debian 12) the process crashes when a stream that the source
// was reading is let go only after its request was cancelled: stopping a live radio station
// while the source waits for its next bytes does that, now and then. Version 2 lets such a
// stream go safely, so it is loaded first. Never beside version 3: the two cannot share a
// process.
class CHttpSourceLibrary
{
public:
    // The shared libraries of libsoup 2 and 3.
    static constexpr char SAFE_VERSION[] = "libsoup-2.4.so.1";
    static constexpr char CRASHING_VERSION[] = "libsoup-3.0.so.0";

    // Before the first pipeline is made. Warns when version 2 cannot be loaded.
    static void preferSafeVersion();
    // Whether the shared library of that name is in the process, without loading it.
    static bool isLoaded(const char* pName);
};

} // namespace Orvik

#endif
