#ifndef ORVIK_CGPSTESTDRIVER_H
#define ORVIK_CGPSTESTDRIVER_H

#include "platform/cgpsdesktop.h"

namespace Orvik {

// Lets tests drive the location layer: the receiver's states, a daemon that stops or fails, and
// a platform whose location service cannot be reached.
class CGpsTestDriver
{
public:
    // What a device reports: by default a usable fix of unknown time.
    struct DeviceState
    {
        double latitude = 0.0;
        double longitude = 0.0;
        double time = 0.0;
        LocationGPSDeviceStatus status = LOCATION_GPS_DEVICE_STATUS_FIX;
        LocationGPSDeviceMode mode = LOCATION_GPS_DEVICE_MODE_3D;
        guint32 fields = LOCATION_GPS_DEVICE_LATLONG_SET | LOCATION_GPS_DEVICE_TIME_SET;
    };

    // Back to a desktop's behaviour (the service is there) with nothing counted.
    static void reset();
    static void setInitialisationFails(bool fails);

    // Each is delivered at once: a new state to every live device ("changed"), a stopped daemon
    // ("gpsd-stopped") or an error ("error-verbose") to the live control. Any number may be given
    // as error.
    static void emitState(const DeviceState& state);
    static void emitStopped();
    static void emitError(int error);

    static bool isRunning();
    static int startCount();
    static int resetLastKnownCount();
    static bool hasLiveControl();
    static int liveDeviceCount();
};

} // namespace Orvik

#endif
