/*
 * Paints 256-pixel Web Mercator tiles from a LandCover. The constructor reduces the cover to the
 * world width of its zoom level and takes from it how steeply the coast is drawn. paint maps each
 * pixel centre to a longitude and latitude and colours it with colourAt: water or land by the
 * land's share, land tinted by vegetation and ice, and coasts darkened. It then draws the
 * graticule over the tile in world pixels. worldSize, latitudeAt and worldYOf convert between the
 * zoom level's world pixels and degrees.
 */
#include "tilepainter.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Orvik::WebAssets {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degreesPerRadian = 180.0 / pi;
// worldYOf grows without bound toward the poles, so graticule lines stop at ±80°.
constexpr double graticuleLimit = 80.0;
constexpr double coarseGraticuleStep = 30.0;
constexpr double fineGraticuleStep = 10.0;
// Zoom levels 0 and 1 get lines every 30°; from zoom 2 on, every 10°.
constexpr int fineGraticuleZoom = 2;
constexpr float coastDarkening = 0.3f;
constexpr float vegetationLevels = 4.0f;  // flat zones compress well and read as an atlas

const QColor waterColour(0xa9, 0xcc, 0xe3);
const QColor bareLandColour(0xee, 0xe3, 0xc8);
const QColor greenLandColour(0xc6, 0xdc, 0xad);
const QColor iceColour(0xf7, 0xf9, 0xfb);
const QColor graticuleColour(0x5a, 0x7d, 0x99, 0x50);

struct Rgb {
    float r, g, b;
};

Rgb rgb(const QColor& c)
{
    return {float(c.red()), float(c.green()), float(c.blue())};
}

Rgb mix(const Rgb& a, const Rgb& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

} // namespace

// Example: if the reduced cover is 2048 wide at zoom 4, where the world is 4096 pixels wide, the
// sharpness is 2.
TilePainter::TilePainter(const LandCover& world, int zoom)
    : m_cover(world.reducedTo(tileSize << zoom)), m_zoom(zoom),
      m_sharpness(double(tileSize << zoom) / m_cover.width())
{
}

double TilePainter::worldSize() const
{
    // The zoom level's world width and height in pixels: 256 at zoom 0, 512 at zoom 1.
    return double(tileSize << m_zoom);
}

double TilePainter::latitudeAt(double worldY) const
{
    // Inverse Mercator: worldY 0 gives atan(sinh(π)) ≈ 85.05°, and half the world size gives 0°.
    return std::atan(std::sinh(pi * (1.0 - 2.0 * worldY / worldSize()))) * degreesPerRadian;
}

double TilePainter::worldYOf(double latitude) const
{
    const double phi = latitude / degreesPerRadian;
    // Forward Mercator: latitude 0 gives half the world size; it is undefined at ±90°.
    return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / pi) / 2.0 * worldSize();
}

QRgb TilePainter::colourAt(double longitude, double latitude) const
{
    const Cover cover = m_cover.at(longitude, latitude);
    // A coast one tile pixel wide at every zoom: the land's share is steepened by how many tile
    // pixels one cover pixel spans.
    const auto landShare =
        float(std::clamp((cover.land - 0.5) * m_sharpness + 0.5, 0.0, 1.0));
    // Ice meets the water without a drawn coast: at the poles it is often sea ice.
    const float coast =
        std::max(0.0f, 1.0f - std::abs(landShare - 0.5f) * 2.0f) * (1.0f - cover.ice);
    // Vegetation is rounded to quarters: 0.6 × 4 = 2.4 rounds to 2, giving 0.5.
    const float vegetation = std::round(cover.vegetation * vegetationLevels) / vegetationLevels;
    const Rgb land = mix(mix(rgb(bareLandColour), rgb(greenLandColour), vegetation),
                         rgb(iceColour), cover.ice);
    // A landShare of 0 gives pure water colour and 1 gives pure land. For example, land 0.6 with
    // sharpness 4 gives (0.1 × 4) + 0.5 = 0.9.
    const Rgb ground = mix(rgb(waterColour), land, landShare);
    // The coast is strongest at landShare 0.5 with no ice, which scales the colour by 0.7; full
    // ice removes the darkening.
    const float shade = 1.0f - coastDarkening * coast;
    return qRgb(int(ground.r * shade), int(ground.g * shade), int(ground.b * shade));
}

QImage TilePainter::paint(int column, int row) const
{
    QImage tile(tileSize, tileSize, QImage::Format_RGB32);
    std::vector<double> longitudes(tileSize);
    for (int px = 0; px < tileSize; ++px)
        longitudes[std::size_t(px)] = (column * tileSize + px + 0.5) / worldSize() * 360.0 - 180.0;
    for (int py = 0; py < tileSize; ++py) {
        const double latitude = latitudeAt(row * tileSize + py + 0.5);
        // Format_RGB32 rows hold one QRgb per pixel, so they are written in place.
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(py));
        for (int px = 0; px < tileSize; ++px)
            line[px] = colourAt(longitudes[std::size_t(px)], latitude);
    }
    drawGraticule(tile, column, row);
    return tile;
}

void TilePainter::drawGraticule(QImage& tile, int column, int row) const
{
    const double step = m_zoom < fineGraticuleZoom ? coarseGraticuleStep : fineGraticuleStep;
    const QPointF origin(column * tileSize, row * tileSize);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(graticuleColour, 1.0));
    // Lines are drawn across the whole world and shifted by the tile's origin, so only their part
    // inside this tile lands on it and lines meet across neighbouring tiles.
    painter.translate(-origin);
    const double top = worldYOf(graticuleLimit), bottom = worldYOf(-graticuleLimit);
    // Starts one step past −180° and stops below 180°, so no meridian is drawn on the world's
    // edges.
    for (double longitude = -180.0 + step; longitude < 180.0; longitude += step) {
        const double x = (longitude + 180.0) / 360.0 * worldSize();
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    // With 30° steps the parallels are −80°, −50°, −20°, 10°, 40° and 70°; 80° itself isn't
    // reached.
    for (double latitude = -graticuleLimit; latitude <= graticuleLimit; latitude += step) {
        const double y = worldYOf(latitude);
        painter.drawLine(QPointF(0.0, y), QPointF(worldSize(), y));
    }
}

} // namespace Orvik::WebAssets
