#ifndef ORVIK_CPROFILETESTDRIVER_H
#define ORVIK_CPROFILETESTDRIVER_H

namespace Orvik {

// Lets tests drive the sound-profile layer: profile switches and a tracker that cannot start.
class CProfileTestDriver
{
public:
    // Back to a desktop's behaviour: the "general" profile, a tracker that starts.
    static void reset();

    // Makes the profile active at once; the tracker's callbacks are called from the main loop.
    static void switchProfile(const char* pName);
    static void setTrackerStartFails(bool fails);

    static int callbackCount();
};

} // namespace Orvik

#endif
