/*
 * Builds each icon glyph as one filled QPainterPath on the 24-unit grid, out of strokes turned
 * into areas, circles, rounded rectangles and rounded polygons. outline() converts a stroke into
 * its filled outline, so line(), arc() and the rounding in roundedPolygon() all yield areas that
 * can be united, intersected and subtracted like any shape. Where parts overlap, behind() cuts a
 * kGap-wide margin around the front part out of the shape behind it, as communityGlyph and
 * shuffleGlyph do. No glyph keeps state: each call rebuilds its path from constants, and icons.cpp
 * scales it to the icon.
 */
#include "glyphs.h"

#include <QPainterPathStroker>
#include <QPolygonF>

#include <initializer_list>

namespace Orvik::ImageGen {

namespace {

// 12, the middle of the 24-unit grid.
constexpr qreal kCentre = kGlyphGrid / 2;
constexpr qreal kLine = 2.0;     // width of every stroked line
constexpr qreal kGap = 1.5;      // clear space between overlapping parts
constexpr qreal kCorner = 0.75;  // rounding of filled polygons

QPainterPath outline(const QPainterPath& path, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified() merges the stroke's overlapping pieces into one outline, so a stroke that
    // crosses itself fills solid.
    return stroker.createStroke(path).simplified();
}

QPainterPath line(std::initializer_list<QPointF> points, qreal width = kLine)
{
    QPainterPath path;
    // The polygon is left open, so the ends of a polyline get round caps and no closing edge.
    path.addPolygon(QPolygonF(points));
    return outline(path, width);
}

// A filled polygon whose corners are rounded by kCorner (it grows by that much on every side).
QPainterPath roundedPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath shape;
    shape.addPolygon(QPolygonF(points));
    // Closing the subpath makes the stroke run along the last edge too, so every side grows and
    // every corner is rounded.
    shape.closeSubpath();
    return shape.united(outline(shape, 2 * kCorner));
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// What stays of shape once a gap of kGap is cleared around the part standing in front of it.
QPainterPath behind(const QPainterPath& shape, const QPainterPath& front)
{
    // A stroke reaches half its width on each side, so a width of 2 × kGap grows front by exactly
    // kGap.
    return shape.subtracted(front.united(outline(front, 2 * kGap)));
}

// A head and rounded shoulders, cut off flat at bodyBottom.
QPainterPath person(QPointF head, qreal headRadius, const QRectF& shoulders, qreal bodyBottom)
{
    // The shoulders are rounded by 0.4 of their width. The keep rectangle spans the grid from y =
    // 0 to bodyBottom, so the front person's shoulders, 13 to 25, end at 20.5.
    QPainterPath body = roundedRect(shoulders, shoulders.width() * 0.4);
    QPainterPath keep;
    keep.addRect(QRectF(0, 0, kGlyphGrid, bodyBottom));
    return circle(head, headRadius).united(body.intersected(keep));
}

QPainterPath arc(const QRectF& bounds, qreal startAngle, qreal sweep)
{
    QPainterPath path;
    // arcMoveTo starts the path on the arc itself, so no segment from the origin is stroked;
    // angles are Qt's degrees, counter-clockwise from three o'clock.
    path.arcMoveTo(bounds, startAngle);
    path.arcTo(bounds, startAngle, sweep);
    return outline(path, kLine);
}

enum class Pointing { Outward, Inward };

struct ArrowReach {
    qreal inner;  // distance of the arrow's inner end from the centre, along each axis
    qreal outer;  // distance of its outer end
    qreal head;   // length of each arm of the head
};

// Diagonal arrows, one per corner direction (dx, dy each -1 or 1). Outward arrows point from
// near the centre to the corner, inward ones from the corner towards the centre.
QPainterPath cornerArrows(std::initializer_list<QPointF> corners, Pointing pointing, ArrowReach reach)
{
    QPainterPath glyph;
    for (const QPointF& corner : corners) {
        const QPointF inner = QPointF(kCentre, kCentre) + corner * reach.inner;
        const QPointF outer = QPointF(kCentre, kCentre) + corner * reach.outer;
        // Outward arrows put the head on the outer end and inward ones on the inner end; back
        // changes sign so the arms always point away from the tip along the shaft.
        const QPointF tip = pointing == Pointing::Outward ? outer : inner;
        const qreal back = (pointing == Pointing::Outward ? -1 : 1) * reach.head;
        glyph = glyph.united(line({inner, outer}));
        // Each arm runs from the tip along one axis. For kTwoArrows pointing outward to the
        // north-east, inner is (14, 10) and the tip is (21.5, 2.5), with arms ending at (15.5,
        // 2.5) and (21.5, 8.5). Pointing inward, the tip is (14, 10) and the arms end at (20, 10)
        // and (14, 4).
        glyph = glyph.united(line({QPointF(tip.x() + corner.x() * back, tip.y()), tip,
                                   QPointF(tip.x(), tip.y() + corner.y() * back)}));
    }
    return glyph;
}

const QPointF kNorthEast(1, -1);
const QPointF kSouthWest(-1, 1);
const QPointF kNorthWest(-1, -1);
const QPointF kSouthEast(1, 1);

constexpr ArrowReach kTwoArrows{2.0, 9.5, 6.0};
// Four arrows start 3.5 from the centre on each axis instead of 2, and have 5-unit heads instead
// of 6.
constexpr ArrowReach kFourArrows{3.5, 9.5, 5.0};

// A square album sleeve with a note cut out of it.
QPainterPath sleeveWithNote(const QRectF& sleeve)
{
    // The note sits at the sleeve's lower left: its head is 5.5 in and 4.2 up, and its stem rises
    // to 3.5 below the top, then flags 3 units right.
    const QPointF head(sleeve.left() + 5.5, sleeve.bottom() - 4.2);
    const qreal stemX = head.x() + 2.0;
    QPainterPath note;
    note.addEllipse(head, 2.4, 2.0);
    note = note.united(line({QPointF(stemX, head.y()), QPointF(stemX, sleeve.top() + 3.5),
                             QPointF(stemX + 3.0, sleeve.top() + 4.8)},
                            1.6));
    // Subtracting leaves the note as a hole through the sleeve.
    return roundedRect(sleeve, 2.0).subtracted(note);
}

} // namespace

QPainterPath libraryGlyph()
{
    const QRectF sleeve(8, 2, 14, 14);
    // 3.5: one line width plus one gap.
    constexpr qreal step = kLine + kGap; // from one stacked layer to the next
    QPainterPath glyph = sleeveWithNote(sleeve);
    for (int layer = 1; layer <= 2; ++layer) {
        // Layer 1 runs from (5.5, 5.5) down to (5.5, 18.5) and right to (18.5, 18.5); layer 2 runs
        // from (2, 9) to (2, 22) to (15, 22). The offset kGap + kLine/2 puts each line's edge kGap
        // away from the sleeve or from the layer before it.
        const qreal x = sleeve.left() - kGap - kLine / 2 - (layer - 1) * step;
        const qreal y = sleeve.bottom() + kGap + kLine / 2 + (layer - 1) * step;
        glyph = glyph.united(line({QPointF(x, sleeve.top() + layer * step), QPointF(x, y),
                                   QPointF(sleeve.right() - layer * step, y)}));
    }
    return glyph;
}

QPainterPath mediaPlayerGlyph()
{
    // Radii 10 and 8 leave a ring one kLine wide.
    const QPainterPath ring = circle(QPointF(kCentre, kCentre), 10.0)
                                  .subtracted(circle(QPointF(kCentre, kCentre), 10.0 - kLine));
    return ring.united(roundedPolygon({QPointF(10, 8), QPointF(10, 16), QPointF(16.5, 12)}));
}

QPainterPath playingCueGlyph()
{
    // Bars start at x = 16.3, 19.9 and 23.5, each 2.4 wide, standing on y = 24.5 with heights 6.5,
    // 10.5 and 4.5.
    constexpr qreal bottom = 24.5;
    constexpr qreal width = 2.4;
    constexpr qreal spacing = 1.2;
    constexpr qreal heights[] = {6.5, 10.5, 4.5};
    QPainterPath bars;
    qreal x = 16.3;
    for (qreal height : heights) {
        bars.addRoundedRect(QRectF(x, bottom - height, width, height), width / 3, width / 3);
        x += width + spacing;
    }
    return bars;
}

QPainterPath playingCueClearance()
{
    const QPainterPath cue = playingCueGlyph();
    // The cue's bounding box grown by kGap on every side; playingIcon subtracts it from the player
    // glyph before drawing the cue.
    return roundedRect(cue.boundingRect().adjusted(-kGap, -kGap, kGap, kGap), kGap);
}

QPainterPath communityGlyph()
{
    const QPainterPath front = person(QPointF(kCentre, 7.5), 3.7, QRectF(5.5, 13, 13, 12), 20.5);
    const QPainterPath left = person(QPointF(4.5, 9.5), 2.7, QRectF(0, 14.5, 9, 10), 19);
    const QPainterPath right = person(QPointF(19.5, 9.5), 2.7, QRectF(15, 14.5, 9, 10), 19);
    // The two side persons are cut kGap clear of the front one, so the figures stay apart where
    // they overlap.
    return front.united(behind(left.united(right), front));
}

QPainterPath radioGlyph()
{
    const QPointF mast(kCentre, 8.5);
    QPainterPath glyph = circle(mast, 2.2);
    // Two legs from y = 21 meet 3 units below the mast's centre.
    glyph = glyph.united(line({QPointF(8.5, 21), QPointF(kCentre, mast.y() + 3), QPointF(15.5, 21)}));
    for (qreal radius : {5.0, 9.0}) {
        const QRectF bounds(mast.x() - radius, mast.y() - radius, 2 * radius, 2 * radius);
        // Each radius gives a right arc over −40° to 40° and a left arc over 140° to 220°, one
        // wave on each side of the mast.
        glyph = glyph.united(arc(bounds, -40, 80)).united(arc(bounds, 140, 80));
    }
    return glyph;
}

QPainterPath videoGlyph()
{
    const QPainterPath body = roundedRect(QRectF(1.5, 6, 14, 12), 2.5);
    // The lens is a trapezoid beside the 14 × 12 body, with its shorter edge, 10.5 to 13.5, facing
    // the body.
    return body.united(roundedPolygon({QPointF(18, 10.5), QPointF(22, 7.5), QPointF(22, 16.5), QPointF(18, 13.5)}));
}

QPainterPath maximizeGlyph()
{
    return cornerArrows({kNorthEast, kSouthWest}, Pointing::Outward, kTwoArrows);
}

QPainterPath restoreGlyph()
{
    return cornerArrows({kNorthEast, kSouthWest}, Pointing::Inward, kTwoArrows);
}

QPainterPath enterFullScreenGlyph()
{
    return cornerArrows({kNorthWest, kNorthEast, kSouthWest, kSouthEast}, Pointing::Outward, kFourArrows);
}

QPainterPath leaveFullScreenGlyph()
{
    return cornerArrows({kNorthWest, kNorthEast, kSouthWest, kSouthEast}, Pointing::Inward, kFourArrows);
}

QPainterPath backGlyph()
{
    // A shaft from x = 19.5 to 4.5 along the centre line, with both arms of the head meeting at
    // its left end.
    return line({QPointF(19.5, kCentre), QPointF(4.5, kCentre)})
        .united(line({QPointF(11, 5.5), QPointF(4.5, kCentre), QPointF(11, 18.5)}));
}

QPainterPath repeatGlyph()
{
    const QPainterPath upper = line({QPointF(4.5, 13), QPointF(4.5, 8.5), QPointF(16, 8.5)})
                                   .united(roundedPolygon({QPointF(16, 5.5), QPointF(20, 8.5), QPointF(16, 11.5)}));
    const QPainterPath lower = line({QPointF(19.5, 11), QPointF(19.5, 15.5), QPointF(8, 15.5)})
                                   .united(roundedPolygon({QPointF(8, 12.5), QPointF(4, 15.5), QPointF(8, 18.5)}));
    // Each half is an L-shaped line ending in a rounded triangle: the upper one points right to
    // (20, 8.5), the lower one left to (4, 15.5).
    return upper.united(lower);
}

// Two paths that cross, each ending in an arrowhead at the right; the rising one passes in front.
QPainterPath shuffleGlyph()
{
    const QPainterPath rising = line({QPointF(3, 17), QPointF(7.5, 17), QPointF(14, 7), QPointF(17, 7)})
                                    .united(roundedPolygon({QPointF(17, 4), QPointF(21, 7), QPointF(17, 10)}));
    const QPainterPath falling = line({QPointF(3, 7), QPointF(7.5, 7), QPointF(14, 17), QPointF(17, 17)})
                                     .united(roundedPolygon({QPointF(17, 14), QPointF(21, 17), QPointF(17, 20)}));
    // Only falling is cut, so the rising path shows unbroken at the crossing.
    return rising.united(behind(falling, rising));
}

QPainterPath playGlyph()
{
    return roundedPolygon({QPointF(8, 5), QPointF(19, 12), QPointF(8, 19)});
}

QPainterPath pauseGlyph()
{
    // Two 4.5-wide bars 3 units apart, one on each side of x = 12.
    return roundedRect(QRectF(6, 5, 4.5, 14), 1.0).united(roundedRect(QRectF(13.5, 5, 4.5, 14), 1.0));
}

QPainterPath stopGlyph()
{
    return roundedRect(QRectF(6, 6, 12, 12), 1.5);
}

// A bar at the end a triangle points to.
QPainterPath previousGlyph()
{
    return roundedRect(QRectF(5, 6, 2.5, 12), 1.0)
        .united(roundedPolygon({QPointF(18.5, 6.5), QPointF(10, 12), QPointF(18.5, 17.5)}));
}

QPainterPath nextGlyph()
{
    // Mirror image of previousGlyph about x = 12.
    return roundedRect(QRectF(16.5, 6, 2.5, 12), 1.0)
        .united(roundedPolygon({QPointF(5.5, 6.5), QPointF(14, 12), QPointF(5.5, 17.5)}));
}

} // namespace Orvik::ImageGen
