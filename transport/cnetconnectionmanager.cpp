/*
 * Wraps the platform's connectivity object. The constructor subscribes to its connection events,
 * connect() asks the platform to connect, and each event is mapped to this class's state, bearer
 * and error before onStateUpdate() is emitted. STATE_CONNECTING is set only by connect(), and the
 * next platform event replaces it with a mapped state. Without a connectivity object, connect()
 * never asks anybody to wait.
 */
#include "transport/cnetconnectionmanager.h"

#include <QByteArray>

namespace Orvik {

namespace {

const char CONNECTION_EVENT[] = "connection-event";
const char AUTOMATIC_EVENTS[] = "automatic-connection-events";

// The bearer of a connection.
const int BEARER_NONE = 0;
const int BEARER_GPRS = 1;
const int BEARER_WLAN = 2;
const int BEARER_OTHER = 3;

} // namespace

CNetConnectionManager::CNetConnectionManager()
{
    m_pConnection = con_ic_connection_new();
    // Without a connection object no events arrive, and connect() answers false so that callers go
    // on at once.
    if (!m_pConnection)
        return;
    g_signal_connect(m_pConnection, CONNECTION_EVENT, G_CALLBACK(cbConnectionEvent), this);
    // Connections that other applications open count as well.
    g_object_set(m_pConnection, AUTOMATIC_EVENTS, TRUE, nullptr);
}

void CNetConnectionManager::destroySingleton()
{
    // The pointer is cleared after the unref, so a second call returns here.
    if (!m_pConnection)
        return;
    g_object_unref(m_pConnection);
    m_pConnection = nullptr;
}

bool CNetConnectionManager::connect()
{
    // Already connected: there is nothing to wait for.
    if (!m_pConnection || m_state == STATE_CONNECTED)
        return false;
    // A running attempt is not restarted; the call only reports that the caller must wait. If the
    // platform refuses a new request, the state stays as it was and the call returns false.
    if (m_state != STATE_CONNECTING
        && con_ic_connection_connect(m_pConnection, CON_IC_CONNECT_FLAG_NONE)) {
        m_state = STATE_CONNECTING;
        m_bearer = BEARER_NONE;
        m_error = CON_IC_CONNECTION_ERROR_NONE;
        // This is emitted before CNetConnection::request() subscribes, so only listeners that were
        // already waiting see it, and they ignore STATE_CONNECTING.
        emit onStateUpdate();
    }
    return m_state == STATE_CONNECTING;
}

int CNetConnectionManager::getState() const
{
    return m_state;
}

void CNetConnectionManager::cbConnectionEvent(ConIcConnection* pConnection,
                                              ConIcConnectionEvent* pEvent, void* pData)
{
    // A null argument drops the event; pData is the manager registered in the constructor.
    if (!pConnection || !pEvent || !pData)
        return;
    static_cast<CNetConnectionManager*>(pData)->onConnectionEvent(pEvent);
}

void CNetConnectionManager::onConnectionEvent(ConIcConnectionEvent* pEvent)
{
    m_state = stateOf(con_ic_connection_event_get_status(pEvent));
    // Bearer and error are reset on every event, so each holds a value only in its own state: the
    // bearer while connected, the error while disconnected.
    m_bearer = BEARER_NONE;
    m_error = CON_IC_CONNECTION_ERROR_NONE;
    if (m_state == STATE_CONNECTED)
        m_bearer = bearerOf(con_ic_event_get_bearer_type(CON_IC_EVENT(pEvent)));
    else if (m_state == STATE_DISCONNECTED)
        m_error = errorOf(con_ic_connection_event_get_error(pEvent));
    qDebug("CNetConnectionManager::onConnectionEvent:status: %d", m_state);
    qDebug("CNetConnectionManager::onConnectionEvent:bearer: %d", m_bearer);
    qDebug("CNetConnectionManager::onConnectionEvent:error: %d", m_error);
    emit onStateUpdate();
}

int CNetConnectionManager::stateOf(int status)
{
    switch (status) {
    case CON_IC_STATUS_CONNECTED:
        return STATE_CONNECTED;
    case CON_IC_STATUS_DISCONNECTED:
        return STATE_DISCONNECTED;
    case CON_IC_STATUS_DISCONNECTING:
        return STATE_DISCONNECTING;
    case CON_IC_STATUS_NETWORK_UP:
        return STATE_NETWORKUP;
    default:
        qCritical("CNetConnectionManager::onConnectionEvent: invalid status: %d", status);
        // An unknown status counts as disconnected, which ends any CNetConnection wait as a
        // failure.
        return STATE_DISCONNECTED;
    }
}

// A name that mentions WLAN wins over one that also mentions GPRS.
int CNetConnectionManager::bearerOf(const char* pBearerName)
{
    // Upper-casing makes the match case-blind: "wlan_gprs" becomes "WLAN_GPRS" and yields
    // BEARER_WLAN.
    const QByteArray name = QByteArray(pBearerName).toUpper();
    if (name.contains("WLAN"))
        return BEARER_WLAN;
    if (name.contains("GPRS"))
        return BEARER_GPRS;
    return BEARER_OTHER;
}

int CNetConnectionManager::errorOf(int error)
{
    switch (error) {
    case CON_IC_CONNECTION_ERROR_NONE:
    case CON_IC_CONNECTION_ERROR_INVALID_IAP:
    case CON_IC_CONNECTION_ERROR_CONNECTION_FAILED:
    case CON_IC_CONNECTION_ERROR_USER_CANCELED:
        // Known errors pass through unchanged; any other value is reported as a user cancellation.
        return error;
    default:
        qCritical("CNetConnectionManager::onConnectionEvent: invalid error: %d", error);
        return CON_IC_CONNECTION_ERROR_USER_CANCELED;
    }
}

} // namespace Orvik
