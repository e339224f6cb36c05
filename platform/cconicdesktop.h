#ifndef ORVIK_CCONICDESKTOP_H
#define ORVIK_CCONICDESKTOP_H

#include "platform/libconic.h"

#include <vector>

namespace Orvik {

// What stands behind the connectivity library on a desktop: the live connection handles, the
// answer to a connection request and the events that follow it (see docs/platform.md). A
// desktop is taken to be on line: an accepted request connects at once over a WLAN bearer.
class CConIcDesktop
{
    friend class CConIcTestDriver;

public:
    enum ConnectAnswer
    {
        CONNECT_AT_ONCE,  // accepted; "connected" follows from the main loop
        CONNECT_LATER,    // accepted; the outcome is left to the test driver's events
        CONNECT_REFUSED   // refused; no event follows
    };

    // The names of the handle's signal and property.
    static const char CONNECTION_EVENT[];
    static const char AUTOMATIC_EVENTS[];

    static bool mayCreateConnection();
    static void addConnection(ConIcConnection* pConnection);
    static void removeConnection(ConIcConnection* pConnection);

    // The platform's answer to con_ic_connection_connect.
    static bool requestConnection(ConIcConnection* pConnection);

private:
    static gboolean deliverConnected(gpointer pWeakConnection);
    static void freeWeakConnection(gpointer pWeakConnection);
    static void broadcast(ConIcConnectionStatus status, ConIcConnectionError error,
                          const char* pBearer);
    static void deliver(ConIcConnection* pConnection, ConIcConnectionStatus status,
                        ConIcConnectionError error, const char* pBearer);
    static bool isLive(ConIcConnection* pConnection);
    static bool wantsAutomaticEvents(ConIcConnection* pConnection);

    static std::vector<ConIcConnection*> s_connections;
    static ConnectAnswer s_connectAnswer;
    static bool s_creationFails;
    static int s_connectCalls;
};

// Made by platform/libconic.cpp: a new event with one reference.
ConIcConnectionEvent* newConIcConnectionEvent(ConIcConnectionStatus status,
                                              ConIcConnectionError error, const char* pBearer);

} // namespace Orvik

#endif
