#ifndef ORVIK_COSSOTESTDRIVER_H
#define ORVIK_COSSOTESTDRIVER_H

#include "platform/libosso.h"

#include <QList>
#include <QUrl>

namespace Orvik {

// Lets tests drive the application-context layer without a phone or a desktop.
class COssoTestDriver
{
public:
    // Delivers a display state at once to every live context that has a display callback.
    static void emitDisplayState(osso_display_state_t state);

    // Replaces the desktop browser that opens web addresses when no browser service runs: the
    // addresses are recorded instead. The test main installs it in every test process.
    static void recordBrowserFallback();
    static QList<QUrl> browserFallbackUrls();

    // How often the application was asked to come to the top.
    static int applicationTopCount();
};

} // namespace Orvik

#endif
