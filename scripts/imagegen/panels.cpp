/*
 * Draws the flat backgrounds: the backdrop, push buttons, text fields, the selection and three
 * bars. Both button states go through paintButtonWith and differ only in their ButtonColours.
 * Fills and strokes of rounded shapes go through fillRoundedRect and strokeRoundedRect, and the
 * stroke helper restores the painter's pen and brush afterwards. Each bar is a panel plus a 1 px
 * light and a 1 px dark line at one edge, so kSeparatorWidth must stay 2 to match the two lines
 * drawn.
 */
#include "panels.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace Orvik::ImageGen {

namespace {

constexpr qreal kButtonRadius = 7.0;
constexpr qreal kFieldRadius = 5.5;
constexpr qreal kSeparatorWidth = 2.0;  // a light line then a dark one, 1 px each

// Top and bottom colour the body's vertical gradient, border the outer ring, and sheen an inner
// ring that fades out halfway down.
struct ButtonColours {
    QColor top;
    QColor bottom;
    QColor border;
    QColor sheen;
};

QLinearGradient verticalGradient(const QRectF& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// A gradient from colour at the top of area fading out by fadeAt (a fraction of its height).
QLinearGradient topFade(const QRectF& area, const QColor& colour, qreal fadeAt)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, colour);
    gradient.setColorAt(fadeAt, Palette::withAlpha(colour, 0));
    return gradient;
}

void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush)
{
    painter.save();
    painter.setPen(QPen(brush, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, brush);
}

void paintButtonWith(QPainter& painter, const QRectF& area, const ButtonColours& colours)
{
    // The body leaves 1 px at the sides and top and 3 px at the bottom for the shadow. The first
    // copy drops 2.5 px at alpha 0x30, the second 1.5 px at 0x60, and the body drawn over them
    // leaves only their lower fringe visible.
    constexpr int shadowAlphas[] = {0x30, 0x60};
    const QRectF body = area.adjusted(1, 1, -1, -3);
    qreal drop = 2.5;
    for (int alpha : shadowAlphas) {
        fillRoundedRect(painter, body.translated(0, drop), kButtonRadius, Palette::withAlpha(Palette::kBlack, alpha));
        drop -= 1.0;
    }
    fillRoundedRect(painter, body, kButtonRadius, verticalGradient(body, colours.top, colours.bottom));
    // The border is inset by half a pixel so the 1 px pen sits on pixel centres, and the radius
    // shrinks by the same amount so the curve follows the body.
    strokeRoundedRect(painter, body.adjusted(0.5, 0.5, -0.5, -0.5), kButtonRadius - 0.5, colours.border);
    // The sheen ring sits 1.5 px inside the body, just within the border.
    const QRectF inner = body.adjusted(1.5, 1.5, -1.5, -1.5);
    strokeRoundedRect(painter, inner, kButtonRadius - 1.5, topFade(inner, colours.sheen, 0.5));
}

} // namespace

void paintBackdrop(QPainter& painter, const QRectF& area)
{
    // Layers are drawn in order: the three-stop base, then a teal glow centred at 40 % of the
    // height, then a vignette, each blended over the layers before it.
    QLinearGradient base(area.topLeft(), area.bottomLeft());
    base.setColorAt(0, Palette::kBackdropTop);
    base.setColorAt(0.45, Palette::kBackdropMiddle);
    base.setColorAt(1, Palette::kBackdropBottom);
    painter.fillRect(area, base);

    QRadialGradient glow(QPointF(area.center().x(), area.top() + area.height() * 0.4), area.width() * 0.65);
    glow.setColorAt(0, Palette::withAlpha(Palette::kAccent, 0x24));
    glow.setColorAt(1, Palette::withAlpha(Palette::kAccent, 0));
    painter.fillRect(area, glow);

    // Half the diagonal makes the vignette reach the corners, e.g. 412 x 318 gives about 260 px,
    // so darkening starts about 143 px from the centre (0.55 of it) and reaches alpha 0x60 at the
    // corners.
    const qreal corner = std::hypot(area.width(), area.height()) / 2;
    QRadialGradient vignette(area.center(), corner);
    vignette.setColorAt(0.55, Palette::withAlpha(Palette::kBlack, 0));
    vignette.setColorAt(1, Palette::withAlpha(Palette::kBlack, 0x60));
    painter.fillRect(area, vignette);
}

void paintButton(QPainter& painter, const QRectF& area)
{
    paintButtonWith(painter, area,
                    {Palette::kButtonTop, Palette::kButtonBottom, Palette::kButtonBorder,
                     Palette::withAlpha(Palette::kWhite, 0x1c)});
}

void paintPressedButton(QPainter& painter, const QRectF& area)
{
    // darker(125) makes the body's top a darker accent; the brighter, more opaque sheen sets the
    // pressed state apart from the idle one.
    paintButtonWith(painter, area,
                    {Palette::kAccent.darker(125), Palette::kAccentDeep, Palette::kAccent,
                     Palette::withAlpha(Palette::kAccentBright, 0x60)});
}

void paintTextField(QPainter& painter, const QRectF& area)
{
    const QRectF body = area.adjusted(0.5, 0.5, -0.5, -0.5);
    fillRoundedRect(painter, body, kFieldRadius, Palette::kFieldFill);
    strokeRoundedRect(painter, body, kFieldRadius,
                      verticalGradient(body, Palette::kFieldBorderTop, Palette::kFieldBorderBottom));
    const QRectF inner = body.adjusted(1, 1, -1, -1);
    // A black ring at alpha 0x90 fading out by 40 % of the height, inside a border darker at the
    // top than at the bottom, gives the field a sunken look.
    strokeRoundedRect(painter, inner, kFieldRadius - 1, topFade(inner, Palette::withAlpha(Palette::kBlack, 0x90), 0.4));
}

void paintSelection(QPainter& painter, const QRectF& area)
{
    painter.fillRect(area, verticalGradient(area, Palette::kAccent.darker(120), Palette::kAccentDeep));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), 1),
             Palette::withAlpha(Palette::kAccentBright, 0x90));
    // A QRectF's bottom is top plus height, so bottom() - 1 is the last pixel row.
    painter.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1),
             Palette::withAlpha(Palette::kBlack, 0x50));
}

void paintSideBar(QPainter& painter, const QRectF& area)
{
    // The panel stops 2 px short of the right edge; with QRectF, panel.right() is the first of
    // those two columns, so the light and dark lines fill exactly the last two columns.
    const QRectF panel = area.adjusted(0, 0, -kSeparatorWidth, 0);
    QLinearGradient shade(panel.topLeft(), panel.topRight());
    shade.setColorAt(0, Palette::kPanel);
    shade.setColorAt(1, Palette::kPanelLight);
    painter.fillRect(panel, shade);
    painter.fillRect(QRectF(panel.right(), area.top(), 1, area.height()), Palette::kSeparatorLight);
    painter.fillRect(QRectF(panel.right() + 1, area.top(), 1, area.height()), Palette::kSeparatorDark);
}

void paintTitleBar(QPainter& painter, const QRectF& area)
{
    // The panel stops 2 px short of the bottom, whose two rows take the separator; the faint white
    // first row is drawn over the panel's top.
    const QRectF panel = area.adjusted(0, 0, 0, -kSeparatorWidth);
    painter.fillRect(panel, verticalGradient(panel, Palette::kPanelLight, Palette::kPanel));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), 1), Palette::withAlpha(Palette::kWhite, 0x10));
    painter.fillRect(QRectF(area.left(), panel.bottom(), area.width(), 1), Palette::kSeparatorLight);
    painter.fillRect(QRectF(area.left(), panel.bottom() + 1, area.width(), 1), Palette::kSeparatorDark);
}

void paintPlayerBar(QPainter& painter, const QRectF& area)
{
    // The separator comes first here, dark then light, and the panel starts below it at row 2.
    const QRectF panel = area.adjusted(0, kSeparatorWidth, 0, 0);
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), 1), Palette::kSeparatorDark);
    painter.fillRect(QRectF(area.left(), area.top() + 1, area.width(), 1), Palette::kSeparatorLight);
    painter.fillRect(panel, verticalGradient(panel, Palette::kPanelLight, Palette::kPanel));
}

} // namespace Orvik::ImageGen
