#ifndef ORVIK_CCONICTESTDRIVER_H
#define ORVIK_CCONICTESTDRIVER_H

#include "platform/cconicdesktop.h"

namespace Orvik {

// Lets tests drive the connectivity layer: what a connection request gets, the platform's
// events, and a platform that cannot make a connection handle.
class CConIcTestDriver
{
public:
    // Back to a desktop's behaviour (connect at once, handles can be made) with no call counted.
    static void reset();

    static void setConnectAnswer(CConIcDesktop::ConnectAnswer answer);
    static void setCreationFails(bool fails);

    // Delivers an event at once to every live handle that receives automatic events. Any number
    // may be given as status or error.
    static void emitEvent(int status, int error, const char* pBearer = nullptr);

    static int connectCallCount();
    static int liveConnectionCount();
};

} // namespace Orvik

#endif
