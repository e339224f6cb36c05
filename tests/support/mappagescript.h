#ifndef ORVIK_TEST_MAPPAGESCRIPT_H
#define ORVIK_TEST_MAPPAGESCRIPT_H

#include <QString>
#include <QVariant>

class QWebFrame;

namespace Orvik {
class CMapPage;
}

namespace Orvik::Test {

// A map page's web frame as its scripts see it: the map loaded, where it is centred, and any
// script run there.
class MapPageScript
{
public:
    // How long the map, its script, Leaflet and its markers may take.
    static constexpr int MAP_TIMEOUT_MS = 20000;

    static QWebFrame* frameOf(CMapPage* pPage);
    static QVariant js(CMapPage* pPage, const QString& script);
    // The map exists and the page has finished loading.
    static bool waitForMap(CMapPage* pPage);
    // The map's centre within a pixel of the place (fitting the map to the page moves it by half
    // a pixel at most).
    static bool isCentredOn(CMapPage* pPage, double latitude, double longitude);
};

} // namespace Orvik::Test

#endif
