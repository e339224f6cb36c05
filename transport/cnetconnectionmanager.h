#ifndef ORVIK_CNETCONNECTIONMANAGER_H
#define ORVIK_CNETCONNECTIONMANAGER_H

#include "core/csingleton.h"
#include "platform/libconic.h"

namespace Orvik {

// The program's one handle on the platform's internet connection: it follows the connection's
// state from the platform's events, asks for a connection when somebody needs one, and announces
// every change with onStateUpdate(). Users wait for a connection through CNetConnection.
class CNetConnectionManager : public CSingleton<CNetConnectionManager>
{
    Q_OBJECT
    friend class CSingleton<CNetConnectionManager>;

public:
    enum State
    {
        STATE_DISCONNECTED = 0,
        STATE_DISCONNECTING = 1,
        STATE_NETWORKUP = 2,
        STATE_CONNECTED = 3,  // usable
        STATE_CONNECTING = 4  // a request of this program that the platform accepted
    };

    // Whether the caller must wait for onStateUpdate(): true while a connection attempt runs,
    // which this call starts unless one is running already.
    bool connect();
    int getState() const;

    static void cbConnectionEvent(ConIcConnection* pConnection, ConIcConnectionEvent* pEvent,
                                  void* pData);

signals:
    void onStateUpdate();

protected:
    void destroySingleton() override;

private:
    CNetConnectionManager();
    void onConnectionEvent(ConIcConnectionEvent* pEvent);
    static int stateOf(int status);
    static int bearerOf(const char* pBearerName);
    static int errorOf(int error);

    ConIcConnection* m_pConnection = nullptr;
    int m_bearer = 0;
    int m_state = STATE_DISCONNECTED;
    int m_error = CON_IC_CONNECTION_ERROR_NONE;
};

} // namespace Orvik

#endif
