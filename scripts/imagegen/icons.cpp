/*
 * Turns glyph functions into paint functions for the catalogue. Each builder returns a lambda that
 * keeps the glyph function and its frame or scale by value, and rebuilds the glyph every time it
 * is called. All four draw through paintGlyph, which centres the 24-unit glyph on the area and
 * scales it. Highlighted icons first add a translucent accent plate, playing icons clear room for
 * the equaliser cue and then draw it in the bright accent, and overlay buttons sit on a dark disc.
 */
#include "icons.h"

#include "palette.h"

namespace Orvik::ImageGen {

namespace {

constexpr int kPlateFillAlpha = 0x38;
constexpr int kPlateBorderAlpha = 0x90;
constexpr int kDiscFillAlpha = 0xa0;
constexpr int kDiscBorderAlpha = 0x50;

void paintGlyph(QPainter& painter, const QRectF& area, const QPainterPath& glyph, qreal scale,
                const QColor& ink)
{
    painter.save();
    painter.translate(area.center());
    painter.scale(scale, scale);
    // The transforms apply to the path in reverse order: shift the grid's centre (12, 12) to the
    // origin, scale, then move it to the area's centre; a glyphScale of 2 makes the glyph 48 px
    // wide around that centre.
    painter.translate(-kGlyphGrid / 2, -kGlyphGrid / 2);
    painter.fillPath(glyph, ink);
    painter.restore();
}

void paintPlate(QPainter& painter, const QRectF& area, IconFrame frame)
{
    const qreal inset = frame.plateMargin + 0.5;  // keeps the 1 px border on whole pixels
    painter.save();
    painter.setPen(QPen(Palette::withAlpha(Palette::kAccent, kPlateBorderAlpha), 1.0));
    painter.setBrush(Palette::withAlpha(Palette::kAccent, kPlateFillAlpha));
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), frame.plateRadius, frame.plateRadius);
    painter.restore();
}

} // namespace

PaintFunction plainIcon(GlyphFunction glyph, IconFrame frame)
{
    return [glyph, frame](QPainter& painter, const QRectF& area) {
        paintGlyph(painter, area, glyph(), frame.glyphScale, Palette::kGlyph);
    };
}

PaintFunction highlightedIcon(GlyphFunction glyph, IconFrame frame)
{
    return [glyph, frame](QPainter& painter, const QRectF& area) {
        paintPlate(painter, area, frame);
        paintGlyph(painter, area, glyph(), frame.glyphScale, Palette::kAccentBright);
    };
}

PaintFunction playingIcon(GlyphFunction glyph, IconFrame frame)
{
    return [glyph, frame](QPainter& painter, const QRectF& area) {
        // The clearance is subtracted in grid units before scaling, so the gap around the cue
        // grows with the icon.
        paintGlyph(painter, area, glyph().subtracted(playingCueClearance()), frame.glyphScale, Palette::kGlyph);
        paintGlyph(painter, area, playingCueGlyph(), frame.glyphScale, Palette::kAccentBright);
    };
}

PaintFunction overlayButton(GlyphFunction glyph, qreal glyphScale)
{
    return [glyph, glyphScale](QPainter& painter, const QRectF& area) {
        painter.save();
        painter.setPen(QPen(Palette::withAlpha(Palette::kWhite, kDiscBorderAlpha), 1.0));
        painter.setBrush(Palette::withAlpha(Palette::kBlack, kDiscFillAlpha));
        // Inset by half a pixel so the outer edge of the 1 px border meets the area's edge.
        painter.drawEllipse(area.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
        // Drawn after restore, in white over the disc.
        paintGlyph(painter, area, glyph(), glyphScale, Palette::kWhite);
    };
}

} // namespace Orvik::ImageGen
