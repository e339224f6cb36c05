/*
 * Lets one user wait for the platform's internet connection. request() asks the shared manager to
 * connect and, while it must wait, listens to the manager's updates until the state settles, then
 * emits onRequestComplete(). A settled state other than connected sets the failure mark, which
 * stops later requests from waiting until cancel().
 */
#include "transport/cnetconnection.h"

#include "transport/cnetconnectionmanager.h"

namespace Orvik {

CNetConnection::CNetConnection(QObject* parent)
    : QObject(parent)
{
}

void CNetConnection::request(bool* pWait)
{
    CNetConnectionManager* pManager = CNetConnectionManager::getInstance();
    // A remembered failure answers before the manager is asked, so no new attempt starts.
    const bool wait = !m_failed && pManager->connect();
    if (wait) {
        // Dropping any earlier wait first keeps a repeated request from connecting the slot twice
        // and completing twice.
        stopWaiting();
        m_waitConnection = connect(pManager, &CNetConnectionManager::onStateUpdate, this,
                                   &CNetConnection::onConnectionStateChanged);
    }
    if (pWait)
        *pWait = wait;
}

void CNetConnection::cancel()
{
    m_failed = false;
    stopWaiting();
}

void CNetConnection::onConnectionStateChanged()
{
    const int state = CNetConnectionManager::getInstance()->getState();
    // Still connecting: keep listening for the next update.
    if (state == CNetConnectionManager::STATE_CONNECTING)
        return;
    stopWaiting();
    if (state != CNetConnectionManager::STATE_CONNECTED)
        m_failed = true;
    emit onRequestComplete();
}

void CNetConnection::stopWaiting()
{
    disconnect(m_waitConnection);
}

} // namespace Orvik
