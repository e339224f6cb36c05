/*
 * Reaches CGpsDesktop's private state as a friend. reset and setInitialisationFails shape what
 * referenceDefaultControl returns. The emit functions forward to the broadcasts, and the getters
 * read the flags, counters and registry size. reset leaves the running flag, the control and the
 * devices as they are.
 */
#include "platform/cgpstestdriver.h"

namespace Orvik {

void CGpsTestDriver::reset()
{
    CGpsDesktop::s_initialisationFails = false;
    CGpsDesktop::s_startCount = 0;
    CGpsDesktop::s_resetCount = 0;
}

void CGpsTestDriver::setInitialisationFails(bool fails)
{
    CGpsDesktop::s_initialisationFails = fails;
}

void CGpsTestDriver::emitState(const DeviceState& state)
{
    // Value-initialised, so members not copied from DeviceState stay zero. For example, the
    // default state gives a 3D fix with the lat/long and time flags set and every other member
    // zero.
    LocationGPSDeviceFix fix{};
    fix.mode = state.mode;
    fix.fields = state.fields;
    fix.time = state.time;
    fix.latitude = state.latitude;
    fix.longitude = state.longitude;
    CGpsDesktop::broadcastState(state.status, fix);
}

void CGpsTestDriver::emitStopped()
{
    CGpsDesktop::broadcastStopped();
}

void CGpsTestDriver::emitError(int error)
{
    CGpsDesktop::broadcastError(static_cast<LocationGPSDControlError>(error));
}

bool CGpsTestDriver::isRunning()
{
    return CGpsDesktop::s_running;
}

int CGpsTestDriver::startCount()
{
    return CGpsDesktop::s_startCount;
}

int CGpsTestDriver::resetLastKnownCount()
{
    return CGpsDesktop::s_resetCount;
}

bool CGpsTestDriver::hasLiveControl()
{
    return CGpsDesktop::s_pControl != nullptr;
}

int CGpsTestDriver::liveDeviceCount()
{
    return static_cast<int>(CGpsDesktop::s_devices.size());
}

} // namespace Orvik
