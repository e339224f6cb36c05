#ifndef ORVIK_CPROFILEDESKTOP_H
#define ORVIK_CPROFILEDESKTOP_H

#include "platform/libprofile.h"

#include <QByteArray>

#include <vector>

namespace Orvik {

// What stands behind the sound-profile library on a desktop: the active profile's name, the
// tracker and its callbacks (see docs/platform.md). A desktop stays in the "general" profile
// unless the test driver switches it.
class CProfileDesktop
{
    friend class CProfileTestDriver;

public:
    static const char DESKTOP_PROFILE[];

    static bool startTracker();
    static void quitTracker();
    static QByteArray activeProfile();
    static void addCallback(profile_track_profile_fn_data fn, void* pUserData,
                            GDestroyNotify freeFn);

private:
    struct Callback
    {
        profile_track_profile_fn_data fn;
        void* pUserData;
        GDestroyNotify freeFn;
    };
    struct PendingChange
    {
        unsigned int generation;
        QByteArray profile;
    };

    // Makes name the active profile; the tracker's callbacks hear of it from the main loop.
    static void switchProfile(const QByteArray& name);
    static gboolean deliverChange(gpointer pChange);
    static void freeChange(gpointer pChange);

    static QByteArray s_activeProfile;
    static std::vector<Callback> s_callbacks;
    static bool s_tracking;
    static bool s_startFails;
    // Counts the tracker's ends: a change pending from before an end is not delivered.
    static unsigned int s_generation;
};

} // namespace Orvik

#endif
