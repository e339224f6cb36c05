/*
 * Keeps a process-wide registry of connection handles and answers their connection requests from
 * static settings that the friend CConIcTestDriver changes. requestConnection counts every call
 * and then acts on s_connectAnswer: it refuses, accepts with nothing queued, or accepts and queues
 * a "connected" delivery on the GLib main loop through a weak reference. broadcast sends an event
 * to every registered handle whose automatic-events property is set. deliver is the one path by
 * which an event reaches a handle, as the "connection-event" signal.
 */
#include "platform/cconicdesktop.h"

#include <algorithm>

namespace Orvik {

namespace {

const char DESKTOP_BEARER[] = "WLAN_INFRA";

} // namespace

const char CConIcDesktop::CONNECTION_EVENT[] = "connection-event";
const char CConIcDesktop::AUTOMATIC_EVENTS[] = "automatic-connection-events";
// Handles in the order they were added. addConnection does not check for duplicates, so a handle
// added twice is told twice by broadcast; removeConnection erases every copy.
std::vector<ConIcConnection*> CConIcDesktop::s_connections;
CConIcDesktop::ConnectAnswer CConIcDesktop::s_connectAnswer = CConIcDesktop::CONNECT_AT_ONCE;
bool CConIcDesktop::s_creationFails = false;
int CConIcDesktop::s_connectCalls = 0;

bool CConIcDesktop::mayCreateConnection()
{
    return !s_creationFails;
}

void CConIcDesktop::addConnection(ConIcConnection* pConnection)
{
    s_connections.push_back(pConnection);
}

void CConIcDesktop::removeConnection(ConIcConnection* pConnection)
{
    s_connections.erase(std::remove(s_connections.begin(), s_connections.end(), pConnection),
                        s_connections.end());
}

bool CConIcDesktop::requestConnection(ConIcConnection* pConnection)
{
    // Counted before the answer is looked at, so refused requests count too.
    ++s_connectCalls;
    if (s_connectAnswer == CONNECT_REFUSED)
        return false;
    if (s_connectAnswer == CONNECT_AT_ONCE) {
        // The handle may be gone by the time the main loop comes round.
        auto* pWeakConnection = g_new0(GWeakRef, 1);
        g_weak_ref_init(pWeakConnection, pConnection);
        g_idle_add_full(G_PRIORITY_DEFAULT, deliverConnected, pWeakConnection,
                        freeWeakConnection);
    }
    // CONNECT_LATER also reaches here and accepts without queueing anything.
    return true;
}

gboolean CConIcDesktop::deliverConnected(gpointer pWeakConnection)
{
    // g_weak_ref_get gives a new strong reference, or null once the handle is finalised. That
    // reference keeps the handle alive through the emission and is dropped below. Unlike
    // broadcast, neither registry membership nor the automatic-events property is checked.
    if (gpointer pConnection = g_weak_ref_get(static_cast<GWeakRef*>(pWeakConnection))) {
        deliver(CON_IC_CONNECTION(pConnection), CON_IC_STATUS_CONNECTED,
                CON_IC_CONNECTION_ERROR_NONE, DESKTOP_BEARER);
        g_object_unref(pConnection);
    }
    // The source runs once.
    return G_SOURCE_REMOVE;
}

void CConIcDesktop::freeWeakConnection(gpointer pWeakConnection)
{
    g_weak_ref_clear(static_cast<GWeakRef*>(pWeakConnection));
    g_free(pWeakConnection);
}

void CConIcDesktop::broadcast(ConIcConnectionStatus status, ConIcConnectionError error,
                              const char* pBearer)
{
    // A handler may release handles: only those still alive are told.
    const std::vector<ConIcConnection*> connections = s_connections;
    for (ConIcConnection* pConnection : connections) {
        // isLive checks the current registry, not the copy, so a handle removed by an earlier
        // handler in this loop is skipped.
        if (isLive(pConnection) && wantsAutomaticEvents(pConnection))
            deliver(pConnection, status, error, pBearer);
    }
}

void CConIcDesktop::deliver(ConIcConnection* pConnection, ConIcConnectionStatus status,
                            ConIcConnectionError error, const char* pBearer)
{
    ConIcConnectionEvent* pEvent = newConIcConnectionEvent(status, error, pBearer);
    g_signal_emit_by_name(pConnection, CONNECTION_EVENT, pEvent);
    // Drops the event's single reference from its creation, so a handler that keeps the event must
    // take its own reference.
    g_object_unref(pEvent);
}

bool CConIcDesktop::isLive(ConIcConnection* pConnection)
{
    return std::find(s_connections.begin(), s_connections.end(), pConnection)
        != s_connections.end();
}

bool CConIcDesktop::wantsAutomaticEvents(ConIcConnection* pConnection)
{
    gboolean automaticEvents = FALSE;
    // The argument list ends with nullptr; the value is read into a gboolean as the property
    // requires.
    g_object_get(pConnection, AUTOMATIC_EVENTS, &automaticEvents, nullptr);
    return automaticEvents;
}

} // namespace Orvik
