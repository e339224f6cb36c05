#ifndef ORVIK_CGPSDESKTOP_H
#define ORVIK_CGPSDESKTOP_H

#include "platform/liblocation.h"

#include <vector>

namespace Orvik {

// What stands behind the location library on a desktop: the shared daemon control, the live
// device objects and whether positioning runs (see docs/platform.md). A desktop has no receiver,
// so nothing is reported by itself; fixes, a stopped daemon and errors come from the test driver.
class CGpsDesktop
{
    friend class CGpsTestDriver;

public:
    // The names of the device's and the control's signals.
    static const char CHANGED[];
    static const char GPSD_STOPPED[];
    static const char ERROR_VERBOSE[];

    // The platform's answer to location_gpsd_control_get_default.
    static LocationGPSDControl* referenceDefaultControl();
    static void forgetControl(LocationGPSDControl* pControl);
    static void addDevice(LocationGPSDevice* pDevice);
    static void removeDevice(LocationGPSDevice* pDevice);

    static void start();
    static void stop();
    static void resetLastKnown(LocationGPSDevice* pDevice);

private:
    static void broadcastState(LocationGPSDeviceStatus status, const LocationGPSDeviceFix& fix);
    static void broadcastStopped();
    static void broadcastError(LocationGPSDControlError error);
    static bool isLive(LocationGPSDevice* pDevice);

    static LocationGPSDControl* s_pControl;
    static std::vector<LocationGPSDevice*> s_devices;
    static bool s_initialisationFails;
    static bool s_running;
    static int s_startCount;
    static int s_resetCount;
};

} // namespace Orvik

#endif
