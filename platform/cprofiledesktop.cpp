#include "platform/cprofiledesktop.h"

#include "core/checkptr.h"

namespace Orvik {

const char CProfileDesktop::DESKTOP_PROFILE[] = "general";
QByteArray CProfileDesktop::s_activeProfile(DESKTOP_PROFILE);
std::vector<CProfileDesktop::Callback> CProfileDesktop::s_callbacks;
bool CProfileDesktop::s_tracking = false;
bool CProfileDesktop::s_startFails = false;
unsigned int CProfileDesktop::s_generation = 0;

bool CProfileDesktop::startTracker()
{
    if (s_startFails)
        return false;
    s_tracking = true;
    return true;
}

void CProfileDesktop::quitTracker()
{
    s_tracking = false;
    ++s_generation;
    // A free function may register again: the list is emptied before any of them runs.
    std::vector<Callback> dropped;
    dropped.swap(s_callbacks);
    for (const Callback& callback : dropped) {
        if (callback.freeFn)
            callback.freeFn(callback.pUserData);
    }
}

QByteArray CProfileDesktop::activeProfile()
{
    return s_activeProfile;
}

void CProfileDesktop::addCallback(profile_track_profile_fn_data fn, void* pUserData,
                                  GDestroyNotify freeFn)
{
    if (fn)
        s_callbacks.push_back(Callback{fn, pUserData, freeFn});
}

void CProfileDesktop::switchProfile(const QByteArray& name)
{
    s_activeProfile = name;
    if (!s_tracking)
        return;
    auto* pChange = new PendingChange{s_generation, name};
    MD_CHECK_PTR(pChange);
    if (pChange)
        g_idle_add_full(G_PRIORITY_DEFAULT, deliverChange, pChange, freeChange);
}

gboolean CProfileDesktop::deliverChange(gpointer pChange)
{
    const auto* pPending = static_cast<const PendingChange*>(pChange);
    // A callback may end the tracker or add callbacks: each is called only while the tracker
    // that saw the change still runs.
    const std::vector<Callback> callbacks = s_callbacks;
    for (const Callback& callback : callbacks) {
        if (!s_tracking || s_generation != pPending->generation)
            break;
        callback.fn(pPending->profile.constData(), callback.pUserData);
    }
    return G_SOURCE_REMOVE;
}

void CProfileDesktop::freeChange(gpointer pChange)
{
    delete static_cast<PendingChange*>(pChange);
}

} // namespace Orvik
