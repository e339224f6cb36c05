#ifndef ORVIK_LIBPROFILE_H
#define ORVIK_LIBPROFILE_H

// The phone's sound-profile library, as this program uses it, standing on a desktop (see
// docs/platform.md). Every function is called on the GUI thread. Change callbacks run on the
// default GLib main context, which is the GUI thread's loop, and never from inside a call of this
// library.

#include <glib.h>

G_BEGIN_DECLS

// Called with the name of the new active profile and the user data it was registered with.
typedef void (*profile_track_profile_fn_data)(const char* profile, void* user_data);

// Starts following changes of the active profile: 0 when it does, -1 when the platform cannot.
int profile_tracker_init(void);

// Stops following: every callback is dropped (its free function, when it has one, receives its
// user data), and a change not yet delivered reaches no one.
void profile_tracker_quit(void);

// The name of the active profile, newly allocated (release it with g_free); "general" on a
// desktop.
char* profile_get_profile(void);

// Adds a callback for changes of the active profile; it is called while the tracker runs.
// free_fn may be null.
void profile_track_add_active_cb(profile_track_profile_fn_data fn, void* user_data,
                                 GDestroyNotify free_fn);

G_END_DECLS

#endif
