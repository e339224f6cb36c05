// What covers the ground on a world map: land or water, vegetation and ice, read from an
// equirectangular satellite picture of the earth.
#ifndef ORVIK_LANDCOVER_H
#define ORVIK_LANDCOVER_H

#include <QImage>

#include <vector>

namespace Orvik::WebAssets {

struct Cover {
    float land = 0;        // 1 on land, 0 on water
    float vegetation = 0;  // 1 for green land, 0 for bare land
    float ice = 0;         // 1 for snow and ice
};

class LandCover
{
public:
    // Classifies every pixel of an equirectangular picture (longitude -180..180 from left to
    // right, latitude 90..-90 from top to bottom).
    explicit LandCover(const QImage& satellite);

    int width() const { return m_width; }

    // The same cover averaged down to the given width (the height follows); never enlarged.
    LandCover reducedTo(int width) const;

    // The cover at a place, interpolated between the neighbouring pixels.
    Cover at(double longitude, double latitude) const;

private:
    LandCover() = default;
    static Cover classify(QRgb pixel);
    const Cover& pixel(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Cover> m_cover;
};

} // namespace Orvik::WebAssets

#endif
