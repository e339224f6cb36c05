/*
 * Draws the rating stars and the placeholder of a loading video thumbnail for the result lists.
 * The three public star functions differ only in the share they pass to paintStar, which fills the
 * path from starPath dark, then fills it again with an accent gradient clipped to its left share,
 * and finally outlines it. The thumbnail is a framed gradient rectangle with the play glyph scaled
 * to half its height and centred on it. Every change to the painter's state is made between save
 * and restore, so callers get the painter back as they passed it.
 */
#include "listart.h"

#include "glyphs.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace Orvik::ImageGen {

namespace {

constexpr int kStarPoints = 5;
// 0.45 gives the five inner corners, e.g. 3.375 px from the centre when the outer radius is 7.5.
constexpr qreal kStarInnerShare = 0.45;  // inner radius as a share of the outer radius
constexpr qreal kStarOutlineWidth = 1.0;

constexpr qreal kThumbnailGlyphShare = 0.5;  // glyph height as a share of the picture height
constexpr int kThumbnailGlyphAlpha = 0x90;

// A five-pointed star standing on two points, filling the square area but for half the outline.
QPainterPath starPath(const QRectF& area)
{
    // Half the pen width is taken off so the 1 px outline stays inside the area, e.g. a 16 x 16
    // area gives an outer radius of 8 - 0.5 = 7.5.
    const qreal outer = qMin(area.width(), area.height()) / 2 - kStarOutlineWidth / 2;
    const QPointF centre = area.center();
    QPolygonF corners;
    // Ten corners alternate between the outer radius (even) and the inner one (odd), 36 degrees
    // apart, starting at -90 degrees, which with y pointing down is straight up, so one point is
    // at the top and two at the bottom.
    for (int corner = 0; corner < 2 * kStarPoints; ++corner) {
        const qreal radius = corner % 2 == 0 ? outer : outer * kStarInnerShare;
        const qreal angle = M_PI * corner / kStarPoints - M_PI / 2;
        corners << centre + radius * QPointF(std::cos(angle), std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

// The star with its left share (0 to 1) in the accent and the rest empty.
void paintStar(QPainter& painter, const QRectF& area, qreal filledShare)
{
    const QPainterPath star = starPath(area);
    // The whole star is first filled with the dark field colour, so any part the accent does not
    // cover shows as empty.
    painter.fillPath(star, Palette::kFieldFill);
    painter.save();
    // The clip width is area width times the share: 0 gives an empty clip so no accent is drawn,
    // 0.5 the left half and 1 the whole star. IntersectClip keeps any clip the caller set.
    painter.setClipRect(QRectF(area.left(), area.top(), area.width() * filledShare, area.height()),
                        Qt::IntersectClip);
    QLinearGradient accent(area.topLeft(), area.bottomLeft());
    accent.setColorAt(0, Palette::kAccentBright);
    accent.setColorAt(1, Palette::kAccent);
    painter.fillPath(star, accent);
    painter.restore();
    painter.save();
    // The outline is drawn after the clipped fill has been restored away, so it covers the whole
    // star; it is accent for half and full stars and grey only for the empty one.
    painter.setPen(QPen(filledShare > 0 ? Palette::kAccent : Palette::kGlyph, kStarOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(star);
    painter.restore();
}

} // namespace

void paintEmptyStar(QPainter& painter, const QRectF& area)
{
    paintStar(painter, area, 0.0);
}

void paintHalfStar(QPainter& painter, const QRectF& area)
{
    paintStar(painter, area, 0.5);
}

void paintFullStar(QPainter& painter, const QRectF& area)
{
    paintStar(painter, area, 1.0);
}

void paintLoadingThumbnail(QPainter& painter, const QRectF& area)
{
    // Insetting by half a pixel puts the 1 px pen on pixel centres, so the frame lies fully inside
    // the area.
    const QRectF frame = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, Palette::kPanelLight);
    fill.setColorAt(1, Palette::kBackdropBottom);
    painter.save();
    painter.setPen(QPen(Palette::kSeparatorLight, 1.0));
    painter.setBrush(fill);
    painter.drawRect(frame);
    painter.restore();

    // The glyph is half the area height, e.g. a 48 px high area draws it 24 px high, so the scale
    // is 24 / kGlyphGrid.
    const qreal scale = area.height() * kThumbnailGlyphShare / kGlyphGrid;
    painter.save();
    painter.translate(area.center());
    painter.scale(scale, scale);
    // Translate, scale, translate: the last shift moves grid point (kGlyphGrid / 2, kGlyphGrid /
    // 2) onto the area's centre.
    painter.translate(-kGlyphGrid / 2, -kGlyphGrid / 2);
    painter.fillPath(playGlyph(), Palette::withAlpha(Palette::kGlyph, kThumbnailGlyphAlpha));
    painter.restore();
}

} // namespace Orvik::ImageGen
