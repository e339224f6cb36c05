/*
 * As CProfileDesktop's friend, the driver sets its private state directly, while switchProfile
 * goes through the desktop's own path so callbacks still hear of it from the main loop.
 */
#include "platform/cprofiletestdriver.h"

#include "platform/cprofiledesktop.h"

namespace Orvik {

void CProfileTestDriver::reset()
{
    // Leaves the registered callbacks and the tracker's running state as they are.
    CProfileDesktop::s_activeProfile = QByteArray(CProfileDesktop::DESKTOP_PROFILE);
    CProfileDesktop::s_startFails = false;
}

void CProfileTestDriver::switchProfile(const char* pName)
{
    CProfileDesktop::switchProfile(QByteArray(pName));
}

void CProfileTestDriver::setTrackerStartFails(bool fails)
{
    CProfileDesktop::s_startFails = fails;
}

int CProfileTestDriver::callbackCount()
{
    return static_cast<int>(CProfileDesktop::s_callbacks.size());
}

} // namespace Orvik
