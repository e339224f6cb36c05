/*
 * Test hooks that reach COssoService's private statics as a friend. Display states go straight to
 * each instance's display callback, bypassing the bus. The browser fallback is swapped for a
 * recorder into a process-wide list, and the raise counter is read back. Nothing here clears the
 * recorded addresses.
 */
#include "platform/cossotestdriver.h"

#include "platform/cossoservice.h"

#include <QPointer>

namespace Orvik {

namespace {

QList<QUrl>& recordedUrls()
{
    // Built on first use and kept for the life of the process.
    static QList<QUrl> urls;
    return urls;
}

} // namespace

void COssoTestDriver::emitDisplayState(osso_display_state_t state)
{
    // A callback may end a context: only those still alive are called.
    QList<QPointer<COssoService>> services;
    for (COssoService* pService : qAsConst(COssoService::s_liveServices))
        services.append(pService);
    for (const QPointer<COssoService>& pService : qAsConst(services)) {
        // A service deleted by an earlier callback has a null QPointer and is skipped. One created
        // during the loop is not in the snapshot.
        if (pService)
            pService->deliverDisplayState(state);
    }
}

void COssoTestDriver::recordBrowserFallback()
{
    COssoService::s_browserFallback = [](const QUrl& url) { recordedUrls().append(url); };
}

QList<QUrl> COssoTestDriver::browserFallbackUrls()
{
    return recordedUrls();
}

int COssoTestDriver::applicationTopCount()
{
    return COssoService::s_topCount;
}

} // namespace Orvik
