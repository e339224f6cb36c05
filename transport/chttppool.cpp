/*
 * Lends CHttpClient objects from a fixed array of slots, each with its own network access manager,
 * made on the first loan and kept across later ones. getHttp puts a new client, a child of that
 * manager, in the first empty slot. releaseHttp empties the slot, schedules the client's deletion
 * and emits onSlotReady so that waiting transactions try again. destroySingleton lets go of every
 * client and manager still held.
 */
#include "transport/chttppool.h"

#include "core/checkptr.h"
#include "transport/chttpclient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace Orvik {

namespace {

// The exchange has no time limit.
const int NO_TRANSFER_TIMEOUT = 0;

} // namespace

CHttpClient* CHttpPool::getHttp()
{
    for (Slot& slot : m_slots) {
        if (slot.pClient)
            continue;
        // The manager outlives its clients, so later clients of this slot reuse it.
        if (!slot.pManager)
            slot.pManager = newManager();
        // A manager that cannot be made ends the search instead of trying the next slot.
        if (!slot.pManager)
            return nullptr;
        slot.pClient = new CHttpClient(slot.pManager);
        MD_CHECK_PTR(slot.pClient);
        return slot.pClient;
    }
    return nullptr;
}

void CHttpPool::releaseHttp(CHttpClient* pHttp)
{
    if (!pHttp)
        return;
    for (Slot& slot : m_slots) {
        if (slot.pClient != pHttp)
            continue;
        slot.pClient = nullptr;
        pHttp->deleteLater();
        emit onSlotReady();
        return;
    }
}

void CHttpPool::destroySingleton()
{
    for (Slot& slot : m_slots) {
        if (slot.pClient) {
            qCritical("CHttpPool::destroySingleton some Http objects were not destroyed properly");
            slot.pClient->deleteLater();
            slot.pClient = nullptr;
        }
        if (slot.pManager) {
            slot.pManager->deleteLater();
            slot.pManager = nullptr;
        }
    }
}

// Never through a proxy, no redirection followed.
QNetworkAccessManager* CHttpPool::newManager()
{
    auto* pManager = new QNetworkAccessManager;
    MD_CHECK_PTR(pManager);
    if (!pManager)
        return nullptr;
    pManager->setProxy(QNetworkProxy::NoProxy);
    pManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A transfer timeout of zero turns QNetworkAccessManager's timeout off.
    pManager->setTransferTimeout(NO_TRANSFER_TIMEOUT);
    return pManager;
}

} // namespace Orvik
