// Draws the square map tiles of a Web Mercator world map: water, land tinted by its vegetation,
// ice, a fine coastline and a graticule.
#ifndef ORVIK_TILEPAINTER_H
#define ORVIK_TILEPAINTER_H

#include "landcover.h"

#include <QImage>

namespace Orvik::WebAssets {

class TilePainter
{
public:
    static constexpr int tileSize = 256;

    // Paints the tiles of one zoom level from the cover of the whole world.
    TilePainter(const LandCover& world, int zoom);

    QImage paint(int column, int row) const;

private:
    QRgb colourAt(double longitude, double latitude) const;
    void drawGraticule(QImage& tile, int column, int row) const;
    double worldSize() const;
    double latitudeAt(double worldY) const;
    double worldYOf(double latitude) const;

    LandCover m_cover;
    int m_zoom;
    double m_sharpness;  // tile pixels per cover pixel: how steep the coast's edge is drawn
};

} // namespace Orvik::WebAssets

#endif
