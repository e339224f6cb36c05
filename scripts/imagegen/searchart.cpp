/*
 * Paints the video badge: a rounded screen inset from the given area, filled with a translucent
 * panel colour and outlined in white, then a play glyph centred in it and filled with a vertical
 * accent gradient. The glyph is drawn in its own grid units, which a translate, scale and
 * translate sequence maps onto the screen.
 */
#include "searchart.h"

#include "glyphs.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace Orvik::ImageGen {

namespace {

constexpr qreal kScreenRim = 2.0;
constexpr qreal kScreenRadius = 8.0;
constexpr qreal kGlyphShare = 0.7;  // glyph height as a share of the screen height
constexpr int kScreenFillAlpha = 0x60;

} // namespace

void paintVideoBadge(QPainter& painter, const QRectF& area)
{
    // The inset equals the pen width, so the outline, which is stroked half on each side of the
    // path, stays inside area.
    const QRectF screen = area.adjusted(kScreenRim, kScreenRim, -kScreenRim, -kScreenRim);
    QPainterPath frame;
    frame.addRoundedRect(screen, kScreenRadius, kScreenRadius);
    painter.fillPath(frame, Palette::withAlpha(Palette::kPanelLight, kScreenFillAlpha));
    painter.save();
    painter.setPen(QPen(Palette::kWhite, kScreenRim));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    painter.restore();

    const qreal scale = screen.height() * kGlyphShare / kGlyphGrid;
    QLinearGradient accent(screen.topLeft(), screen.bottomLeft());
    accent.setColorAt(0, Palette::kAccentBright);
    accent.setColorAt(1, Palette::kAccent);
    painter.save();
    painter.translate(screen.center());
    painter.scale(scale, scale);
    // Moves the grid's centre onto the origin, which the earlier translate placed at the screen
    // centre; each transform acts on those after it, so the order cannot change.
    painter.translate(-kGlyphGrid / 2, -kGlyphGrid / 2);
    painter.fillPath(playGlyph(), accent);
    painter.restore();
}

} // namespace Orvik::ImageGen
