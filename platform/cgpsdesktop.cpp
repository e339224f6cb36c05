/*
 * Holds the process-wide location state: one shared control created on first request, a registry
 * of device objects, whether positioning runs, and call counters. Later requests for the control
 * get it with an added reference. forgetControl clears it and stops positioning only when given
 * the current control. The broadcast functions are called by the friend CGpsTestDriver. They write
 * a state into each live device before emitting its "changed" signal, or they emit the stop and
 * error signals on the control when one exists.
 */
#include "platform/cgpsdesktop.h"

#include <algorithm>

namespace Orvik {

const char CGpsDesktop::CHANGED[] = "changed";
const char CGpsDesktop::GPSD_STOPPED[] = "gpsd-stopped";
const char CGpsDesktop::ERROR_VERBOSE[] = "error-verbose";
LocationGPSDControl* CGpsDesktop::s_pControl = nullptr;
std::vector<LocationGPSDevice*> CGpsDesktop::s_devices;
bool CGpsDesktop::s_initialisationFails = false;
bool CGpsDesktop::s_running = false;
int CGpsDesktop::s_startCount = 0;
int CGpsDesktop::s_resetCount = 0;

LocationGPSDControl* CGpsDesktop::referenceDefaultControl()
{
    // Checked before the cached control, so a set failure makes even an existing control
    // unreachable.
    if (s_initialisationFails)
        return nullptr;
    if (s_pControl)
        return LOCATION_GPSD_CONTROL(g_object_ref(s_pControl));
    s_pControl = LOCATION_GPSD_CONTROL(g_object_new(LOCATION_TYPE_GPSD_CONTROL, nullptr));
    // The first caller gets the reference from g_object_new. The cached pointer holds none of its
    // own, so it stays valid only until forgetControl clears it.
    return s_pControl;
}

// The daemon belongs to the control: when its last user lets go, positioning ends.
void CGpsDesktop::forgetControl(LocationGPSDControl* pControl)
{
    // A control that is no longer current leaves the cached one and the running flag untouched.
    if (pControl != s_pControl)
        return;
    s_pControl = nullptr;
    s_running = false;
}

void CGpsDesktop::addDevice(LocationGPSDevice* pDevice)
{
    s_devices.push_back(pDevice);
}

void CGpsDesktop::removeDevice(LocationGPSDevice* pDevice)
{
    s_devices.erase(std::remove(s_devices.begin(), s_devices.end(), pDevice), s_devices.end());
}

void CGpsDesktop::start()
{
    ++s_startCount;
    s_running = true;
}

void CGpsDesktop::stop()
{
    s_running = false;
}

void CGpsDesktop::resetLastKnown(LocationGPSDevice* pDevice)
{
    ++s_resetCount;
    // The whole fix is overwritten with a zeroed one, so its fields carry no set flags afterwards.
    pDevice->status = LOCATION_GPS_DEVICE_STATUS_NO_FIX;
    *pDevice->fix = LocationGPSDeviceFix{};
}

void CGpsDesktop::broadcastState(LocationGPSDeviceStatus status, const LocationGPSDeviceFix& fix)
{
    // A handler may release devices: only those still alive are told.
    const std::vector<LocationGPSDevice*> devices = s_devices;
    for (LocationGPSDevice* pDevice : devices) {
        if (!isLive(pDevice))
            continue;
        // Status and fix are written before the signal so that handlers read the new values from
        // the device.
        pDevice->status = status;
        *pDevice->fix = fix;
        g_signal_emit_by_name(pDevice, CHANGED);
    }
}

void CGpsDesktop::broadcastStopped()
{
    if (!s_pControl)
        return;
    // Cleared before the emission so that a handler asking whether positioning runs sees false.
    s_running = false;
    g_signal_emit_by_name(s_pControl, GPSD_STOPPED);
}

void CGpsDesktop::broadcastError(LocationGPSDControlError error)
{
    if (s_pControl)
        g_signal_emit_by_name(s_pControl, ERROR_VERBOSE, error);
}

bool CGpsDesktop::isLive(LocationGPSDevice* pDevice)
{
    return std::find(s_devices.begin(), s_devices.end(), pDevice) != s_devices.end();
}

} // namespace Orvik
