/*
 * Runs JavaScript in a map page's web frame to wait until the map exists and to check where it is
 * centred.
 */
#include "tests/support/mappagescript.h"

#include "pages/cmappage.h"
#include "ui/cmdwebview.h"

#include <QTest>
#include <QWebFrame>

namespace Orvik::Test {

QWebFrame* MapPageScript::frameOf(CMapPage* pPage)
{
    // The frame is that of the first CMDWebView found among the page's children.
    return pPage->findChild<CMDWebView*>()->page()->mainFrame();
}

QVariant MapPageScript::js(CMapPage* pPage, const QString& script)
{
    return frameOf(pPage)->evaluateJavaScript(script);
}

bool MapPageScript::waitForMap(CMapPage* pPage)
{
    return QTest::qWaitFor(
        [pPage] {
            // Both must hold at once: the script's map is set and the page's search timer runs;
            // qWaitFor polls until then or until MAP_TIMEOUT_MS passes.
            return js(pPage, QStringLiteral("map !== null")).toBool()
                   && pPage->searchTimer().isActive();
        },
        MAP_TIMEOUT_MS);
}

bool MapPageScript::isCentredOn(CMapPage* pPage, double latitude, double longitude)
{
    // One pixel in degrees: 360° over 256 pixels at zoom 0, halved for each zoom level; at zoom 10
    // that is 360/256/1024, about 0.00137°. The same bound is applied to latitude.
    const double pixelDegrees = 360.0 / 256 / (1 << js(pPage, QStringLiteral("map.getZoom()")).toInt());
    const QVariantList centre =
        js(pPage, QStringLiteral("[map.getCenter().lat(), map.getCenter().lng()]")).toList();
    // A centre that did not come back as two numbers fails the check.
    return centre.size() == 2 && qAbs(centre[0].toDouble() - latitude) < pixelDegrees
           && qAbs(centre[1].toDouble() - longitude) < pixelDegrees;
}

} // namespace Orvik::Test
