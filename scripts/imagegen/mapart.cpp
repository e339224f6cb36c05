/*
 * Draws the community map pictures: the pin marker, the default avatar and the two buttons of the
 * info window. The marker works in fixed pixel coordinates of a 20 x 20 picture and ignores its
 * area. Both buttons go through paintButtonPlate, which draws the plate and then leaves the
 * painter transformed to a 24-unit glyph square, so each button wraps it in save and restore and
 * draws its glyph in those units with glyphPen's round caps.
 */
#include "mapart.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace Orvik::ImageGen {

namespace {

// The marker, in pixels of its 20 x 20 picture.
const QPointF kMarkerHead(11.5, 8.0);
// With the head at (11.5, 8) and the tip at (4.5, 19), the pin leans towards the lower left
// corner.
constexpr qreal kMarkerRadius = 6.5;
const QPointF kMarkerTip(4.5, 19.0);
constexpr qreal kMarkerDotRadius = 2.4;

constexpr qreal kAvatarHeadShare = 0.19;       // head radius as a share of the picture
constexpr qreal kAvatarHeadHeightShare = 0.38; // head centre height as a share
constexpr qreal kAvatarBodyWidthShare = 0.62;
constexpr qreal kAvatarBodyTopShare = 0.6;

constexpr qreal kButtonRadius = 6.0;
constexpr qreal kButtonGlyphShare = 0.62;  // glyph size as a share of the button
// The stroke is in glyph units and is scaled with the glyph, e.g. about 1.65 px on a 32 px button.
constexpr qreal kStroke = 2.0;             // glyph line width, in a 24-unit glyph square
constexpr qreal kGlyphUnits = 24.0;

QPainterPath circlePath(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The round head of the pin joined to its tip by the two tangents.
QPainterPath markerPath()
{
    // The axis runs from the head's centre to the tip; its normal starts at the head's centre, and
    // at 0.8 of the radius (5.2 px) its end and the end of its 180-degree turn are the two base
    // points of the triangle, both inside the circle. Uniting the triangle with the circle gives
    // one outline.
    const QPainterPath head = circlePath(kMarkerHead, kMarkerRadius);
    const QLineF axis(kMarkerHead, kMarkerTip);
    QLineF side = axis.normalVector();
    side.setLength(kMarkerRadius * 0.8);
    QLineF other = side;
    other.setAngle(side.angle() + 180);
    QPainterPath point;
    point.addPolygon(QPolygonF({side.p2(), kMarkerTip, other.p2()}));
    point.closeSubpath();
    return head.united(point);
}

// Draws the button's plate and gives the square where its glyph goes, 24 units wide.
void paintButtonPlate(QPainter& painter, const QRectF& area)
{
    // Half-pixel inset keeps the 1 px rim inside the area; the plate is drawn before the
    // transform, so its rim is not scaled.
    const QRectF plate = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, Palette::kButtonTop);
    fill.setColorAt(1, Palette::kButtonBottom);
    painter.save();
    painter.setPen(QPen(Palette::kAccentDeep, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, kButtonRadius, kButtonRadius);
    painter.restore();
    // The glyph square is 62 % of the button's width, e.g. a 32 px button gives 19.84 px and a
    // scale of 0.8267. The painter is left transformed, which is why callers must save first.
    const qreal scale = area.width() * kButtonGlyphShare / kGlyphUnits;
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-kGlyphUnits / 2, -kGlyphUnits / 2);
}

QPen glyphPen(const QColor& colour)
{
    QPen pen(colour, kStroke);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

void paintMapMarker(QPainter& painter, const QRectF& /*area*/)
{
    const QPainterPath marker = markerPath();
    // The gradient's centre sits 2 px up and left of the head's centre with a radius of 13 px, so
    // the pin is brightest towards its upper left.
    QRadialGradient fill(kMarkerHead - QPointF(2, 2), kMarkerRadius * 2);
    fill.setColorAt(0, Palette::kAccentBright);
    fill.setColorAt(1, Palette::kAccentDeep);
    painter.fillPath(marker, fill);
    painter.save();
    // The dark rim is stroked after the fill so it stays visible, and the white dot comes last so
    // it sits on top of both.
    painter.setPen(QPen(Palette::kBackdropBottom, 1.0));
    painter.drawPath(marker);
    painter.restore();
    painter.fillPath(circlePath(kMarkerHead, kMarkerDotRadius), Palette::kWhite);
}

void paintMapAvatar(QPainter& painter, const QRectF& area)
{
    const QRectF disc = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0, Palette::kPanelLight);
    fill.setColorAt(1, Palette::kBackdropBottom);
    QPainterPath discPath;
    discPath.addEllipse(disc);
    painter.fillPath(discPath, fill);

    // Every size comes from the width, so a square area is expected. For a 40 px picture: head
    // radius 7.6 centred 15.2 px from the top, body circle 24.8 px wide starting 24 px from the
    // top.
    const qreal size = area.width();
    const QPointF headCentre(area.center().x(), area.top() + size * kAvatarHeadHeightShare);
    const qreal bodyWidth = size * kAvatarBodyWidthShare;
    const QRectF body(area.center().x() - bodyWidth / 2, area.top() + size * kAvatarBodyTopShare,
                      bodyWidth, bodyWidth);
    QPainterPath person = circlePath(headCentre, size * kAvatarHeadShare);
    QPainterPath shoulders;
    shoulders.addEllipse(body);
    // Intersecting with the disc cuts the body circle off at the disc's edge, so the shoulders end
    // at the rim.
    person = person.united(shoulders).intersected(discPath);
    painter.fillPath(person, Palette::kGlyph);
    painter.save();
    // The rim is stroked last so it runs over the ends of the shoulders.
    painter.setPen(QPen(Palette::kSeparatorLight, 1.0));
    painter.drawPath(discPath);
    painter.restore();
}

void paintVideoSearchButton(QPainter& painter, const QRectF& area)
{
    painter.save();
    paintButtonPlate(painter, area);
    // The lens has radius 7 around (10, 10); the handle starts at 15.5, just beyond its edge
    // (about 14.95 along the diagonal), and the filled triangle lies inside it.
    const QPointF lens(10, 10);
    painter.setPen(glyphPen(Palette::kGlyph));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(lens, 7, 7);
    painter.setPen(glyphPen(Palette::kAccentBright));
    painter.drawLine(QPointF(15.5, 15.5), QPointF(21.5, 21.5));
    QPainterPath play;
    play.addPolygon(QPolygonF({QPointF(8, 6.5), QPointF(14, 10), QPointF(8, 13.5)}));
    play.closeSubpath();
    painter.fillPath(play, Palette::kAccentBright);
    painter.restore();
}

void paintWorldViewButton(QPainter& painter, const QRectF& area)
{
    painter.save();
    paintButtonPlate(painter, area);
    // The globe's circle of radius 10 leaves 2 units on each side of the 24-unit square; the
    // meridian ellipse is 4.5 units wide, and the equator spans the full diameter.
    const QPointF centre(12, 12);
    const qreal radius = 10;
    painter.setPen(glyphPen(Palette::kGlyph));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(glyphPen(Palette::kAccentBright));
    painter.drawEllipse(centre, radius * 0.45, radius);
    painter.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    painter.restore();
}

} // namespace Orvik::ImageGen
