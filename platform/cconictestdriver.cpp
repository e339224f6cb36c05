/*
 * Gives tests direct access to CConIcDesktop's private statics through friendship. The setters
 * change what requestConnection answers and what mayCreateConnection reports. emitEvent hands its
 * arguments to broadcast, and the counters read the request count and the registry. reset leaves
 * the registered handles untouched.
 */
#include "platform/cconictestdriver.h"

namespace Orvik {

void CConIcTestDriver::reset()
{
    CConIcDesktop::s_connectAnswer = CConIcDesktop::CONNECT_AT_ONCE;
    CConIcDesktop::s_creationFails = false;
    CConIcDesktop::s_connectCalls = 0;
}

void CConIcTestDriver::setConnectAnswer(CConIcDesktop::ConnectAnswer answer)
{
    CConIcDesktop::s_connectAnswer = answer;
}

void CConIcTestDriver::setCreationFails(bool fails)
{
    CConIcDesktop::s_creationFails = fails;
}

void CConIcTestDriver::emitEvent(int status, int error, const char* pBearer)
{
    CConIcDesktop::broadcast(static_cast<ConIcConnectionStatus>(status),
                             static_cast<ConIcConnectionError>(error), pBearer);
}

int CConIcTestDriver::connectCallCount()
{
    return CConIcDesktop::s_connectCalls;
}

int CConIcTestDriver::liveConnectionCount()
{
    // Counts registry entries, so a handle added twice counts twice.
    return static_cast<int>(CConIcDesktop::s_connections.size());
}

} // namespace Orvik
