/*
 * Builds a grid of ground cover from a satellite picture and answers queries by place. The
 * constructor classifies each pixel by its colour into land, vegetation and ice fractions. It then
 * blurs land twice and vegetation four times with a binomial filter; ice keeps its per-pixel
 * values. reducedTo packs the three channels into an RGB image so that Qt's smooth scaling
 * averages them, then unpacks them at 8-bit precision. at() maps a longitude and latitude to pixel
 * coordinates and blends the four neighbours, wrapping east to west and clamping at the top and
 * bottom rows.
 */
#include "landcover.h"

#include <algorithm>
#include <cmath>

namespace Orvik::WebAssets {

namespace {

// Scale between a channel in 0..1 and an 8-bit colour value.
constexpr float fullChannel = 255.0f;
// Water is clearly bluer than red and not much less blue than green (shallow seas are cyan).
constexpr int waterBlueLead = 12;
constexpr int waterGreenSlack = 10;
// Whiteness 150 gives ice 0, and 210 or more gives ice 1. Grey (240,240,240) has whiteness 240, so
// ice 1; sand (230,200,150) has whiteness 70, so ice 0.
constexpr int iceFloor = 150;
constexpr float iceSpan = 60.0f;
// Vegetation is 0.5 where green equals red. It reaches 1 when green leads by 25 or more and 0 when
// red leads by 25 or more.
constexpr float vegetationSpan = 50.0f;
// Softening passes: rounded coasts instead of the picture's pixel steps, broad vegetation zones.
constexpr int landSmoothing = 2;
constexpr int vegetationSmoothing = 4;

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// One pass of a 1-2-1 binomial filter over one channel, along x (wrapping) and then along y.
void smooth(std::vector<Cover>& cover, int width, int height, float Cover::*channel)
{
    // Copies of the row and column hold the values from before this pass, so each output reads
    // unfiltered neighbours, not ones already changed.
    std::vector<float> row(static_cast<std::size_t>(width));
    std::vector<float> column(static_cast<std::size_t>(height));
    auto at = [&](int x, int y) -> float& {
        return cover[std::size_t(y) * std::size_t(width) + std::size_t(x)].*channel;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[std::size_t(x)] = at(x, y);
        // x wraps, so x = 0 reads x = width - 1 as its left neighbour.
        for (int x = 0; x < width; ++x)
            at(x, y) = (row[std::size_t((x + width - 1) % width)] + 2 * row[std::size_t(x)]
                        + row[std::size_t((x + 1) % width)]) / 4;
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            column[std::size_t(y)] = at(x, y);
        // y is clamped, so the top and bottom rows weigh their own value three times instead of
        // reading the opposite edge.
        for (int y = 0; y < height; ++y)
            at(x, y) = (column[std::size_t(std::max(y - 1, 0))] + 2 * column[std::size_t(y)]
                        + column[std::size_t(std::min(y + 1, height - 1))]) / 4;
    }
}

// Linear interpolation per channel: t = 0 gives a and t = 1 gives b.
Cover mix(const Cover& a, const Cover& b, float t)
{
    return {a.land + (b.land - a.land) * t, a.vegetation + (b.vegetation - a.vegetation) * t,
            a.ice + (b.ice - a.ice) * t};
}

} // namespace

LandCover::LandCover(const QImage& satellite)
    : m_width(satellite.width()), m_height(satellite.height())
{
    // RGB32, so each scanline can be read as QRgb words whatever the source format.
    const QImage rgb = satellite.convertToFormat(QImage::Format_RGB32);
    m_cover.reserve(std::size_t(m_width) * std::size_t(m_height));
    for (int y = 0; y < m_height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < m_width; ++x)
            m_cover.push_back(classify(line[x]));
    }
    // Repeated passes widen the kernel. Two passes give 1-4-6-4-1 in each direction, and four
    // passes give 1-8-28-56-70-56-28-8-1.
    for (int pass = 0; pass < landSmoothing; ++pass)
        smooth(m_cover, m_width, m_height, &Cover::land);
    for (int pass = 0; pass < vegetationSmoothing; ++pass)
        smooth(m_cover, m_width, m_height, &Cover::vegetation);
}

Cover LandCover::classify(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // Snow and ice are bright and grey; bright sand is not grey.
    const int whiteness = 2 * std::min({r, g, b}) - std::max({r, g, b});
    const float ice = clamp01(float(whiteness - iceFloor) / iceSpan);
    // Deep blue (20,60,120) passes both tests: 120 > 32 and 120 > 50. Cyan (40,180,175) also
    // passes: 175 > 52 and 175 > 170.
    const bool water = b > r + waterBlueLead && b > g - waterGreenSlack;
    // Ice counts as land even where the colour test reads water: a bluish white pixel with ice 0.5
    // gets land 0.5.
    const float land = std::max(water ? 0.0f : 1.0f, ice);
    const float vegetation = clamp01(0.5f + float(g - r) / vegetationSpan);
    return {land, vegetation, ice};
}

LandCover LandCover::reducedTo(int width) const
{
    // A copy when the requested width is not smaller.
    if (width >= m_width)
        return *this;
    // Averages the channels through an image so that Qt's smooth scaling does the filtering.
    QImage channels(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(channels.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const Cover& c = pixel(x, y);
            // int() truncates, so 0.999 becomes 254; a round trip loses up to 1/255 per channel.
            line[x] = qRgb(int(c.land * fullChannel), int(c.vegetation * fullChannel),
                           int(c.ice * fullChannel));
        }
    }
    // The height keeps the aspect ratio with integer division: 4096 by 2048 reduced to 1000 gives
    // 1000 by 500.
    const QImage small = channels.scaled(width, width * m_height / m_width, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
    LandCover reduced;
    reduced.m_width = small.width();
    reduced.m_height = small.height();
    reduced.m_cover.reserve(std::size_t(reduced.m_width) * std::size_t(reduced.m_height));
    for (int y = 0; y < reduced.m_height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < reduced.m_width; ++x)
            reduced.m_cover.push_back({float(qRed(line[x])) / fullChannel,
                                       float(qGreen(line[x])) / fullChannel,
                                       float(qBlue(line[x])) / fullChannel});
    }
    return reduced;
}

const Cover& LandCover::pixel(int x, int y) const
{
    // With width 360, x = -1 gives 359.
    x = ((x % m_width) + m_width) % m_width;  // longitude wraps around
    y = std::clamp(y, 0, m_height - 1);
    return m_cover[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

Cover LandCover::at(double longitude, double latitude) const
{
    // Pixel centres lie at half-pixel offsets. For width 360, longitude -179.5 gives fx 0, the
    // centre of the first column. Longitude 180 gives fx 359.5, halfway between the last column
    // and the first.
    const double fx = (longitude + 180.0) / 360.0 * m_width - 0.5;
    const double fy = (90.0 - latitude) / 180.0 * m_height - 0.5;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    // Fractions in [0,1) that weight the right and lower neighbours.
    const auto tx = float(fx - x), ty = float(fy - y);
    const Cover top = mix(pixel(x, y), pixel(x + 1, y), tx);
    const Cover bottom = mix(pixel(x, y + 1), pixel(x + 1, y + 1), tx);
    return mix(top, bottom, ty);
}

} // namespace Orvik::WebAssets
