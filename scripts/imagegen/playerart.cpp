/*
 * Draws the media player page's pictures. Both panels go through roundedPanel, which fills a
 * rounded rectangle and strokes a 1 px rim, restoring the pen and brush afterwards. The album
 * placeholder paints the disc, its grooves, the accent label and the centre hole in that order,
 * each over the last. It sets the painter's pen and brush directly and does not restore them, so
 * the caller gets them changed.
 */
#include "playerart.h"

#include "palette.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace Orvik::ImageGen {

namespace {

constexpr qreal kLyricPanelRadius = 9.0;
constexpr int kLyricPanelAlpha = 0xc8;
constexpr qreal kAdvertPanelRadius = 6.0;

// The disc's radius is half the area's shorter side minus this margin, so that side must exceed 16
// px for the radius to be positive.
constexpr qreal kDiscMargin = 8.0;
constexpr qreal kLabelShare = 0.34;  // label radius as a share of the disc radius
constexpr qreal kHoleShare = 0.035;
constexpr int kGrooves = 9;
constexpr qreal kFirstGrooveShare = 0.42;
constexpr qreal kLastGrooveShare = 0.94;

void roundedPanel(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                  const QColor& rim)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, fill);
    painter.save();
    painter.setPen(QPen(rim, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

void paintLyricPanel(QPainter& painter, const QRectF& area)
{
    // Both gradient stops use alpha 0xc8, so the whole panel stays equally translucent from top to
    // bottom.
    const QRectF body = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, Palette::withAlpha(Palette::kPanelLight, kLyricPanelAlpha));
    fill.setColorAt(1, Palette::withAlpha(Palette::kBackdropBottom, kLyricPanelAlpha));
    roundedPanel(painter, body, kLyricPanelRadius, fill, Palette::kSeparatorLight);
}

void paintAdvertPanel(QPainter& painter, const QRectF& area)
{
    // Unlike the lyric panel this one is opaque, and its rim is the deep accent rather than the
    // separator grey.
    const QRectF body = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, Palette::kPanelLight);
    fill.setColorAt(1, Palette::kPanel);
    roundedPanel(painter, body, kAdvertPanelRadius, fill, Palette::kAccentDeep);
}

void paintAlbumPlaceholder(QPainter& painter, const QRectF& area)
{
    const QPointF centre = area.center();
    // E.g. a 200 x 200 area gives a radius of 100 - 8 = 92.
    const qreal radius = qMin(area.width(), area.height()) / 2 - kDiscMargin;
    QRadialGradient vinyl(centre, radius);
    vinyl.setColorAt(0, Palette::kPanelLight);
    vinyl.setColorAt(1, Palette::kBackdropBottom);
    painter.setPen(QPen(Palette::kSeparatorLight, 1.5));
    painter.setBrush(vinyl);
    painter.drawEllipse(centre, radius, radius);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::withAlpha(Palette::kBlack, 0x70), 1.0));
    for (int groove = 0; groove < kGrooves; ++groove) {
        // The nine grooves are spread evenly from 0.42 to 0.94 of the radius in steps of 0.065;
        // with radius 92 they run from about 38.6 px to 86.5 px, all outside the 31.3 px label.
        const qreal share = kFirstGrooveShare
                            + (kLastGrooveShare - kFirstGrooveShare) * groove / (kGrooves - 1);
        painter.drawEllipse(centre, radius * share, radius * share);
    }

    // With radius 92 the label is 31.28 px across its radius and the hole 3.22 px.
    QRadialGradient label(centre, radius * kLabelShare);
    label.setColorAt(0, Palette::kAccentBright);
    label.setColorAt(1, Palette::kAccentDeep);
    painter.setPen(Qt::NoPen);
    painter.setBrush(label);
    painter.drawEllipse(centre, radius * kLabelShare, radius * kLabelShare);
    painter.setBrush(Palette::kBackdropBottom);
    painter.drawEllipse(centre, radius * kHoleShare, radius * kHoleShare);
}

} // namespace Orvik::ImageGen
