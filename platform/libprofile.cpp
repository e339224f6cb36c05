/*
 * Forwards the sound-profile C calls to CProfileDesktop's static state. It turns the bool start
 * result into 0 or -1 and copies the profile name so that the caller owns it.
 */
#include "platform/libprofile.h"

#include "platform/cprofiledesktop.h"

using Orvik::CProfileDesktop;

int profile_tracker_init(void)
{
    return CProfileDesktop::startTracker() ? 0 : -1;
}

void profile_tracker_quit(void)
{
    CProfileDesktop::quitTracker();
}

char* profile_get_profile(void)
{
    return g_strdup(CProfileDesktop::activeProfile().constData());
}

void profile_track_add_active_cb(profile_track_profile_fn_data fn, void* user_data,
                                 GDestroyNotify free_fn)
{
    CProfileDesktop::addCallback(fn, user_data, free_fn);
}
