/*
 * Paints the splash picture and the busy-indicator strip with plain QPainter calls; the sizes are
 * fixed pixel constants, and only the centring comes from the area. paintSplash draws back to
 * front: first a soft elliptical accent glow, then a mirrored bar waveform centred at the same
 * point, then the product name below in white. paintSpinnerStrip calls paintSpinnerFrame once per
 * frame, with the frame number as the lead step. From one frame to the next, the white lead dot
 * moves one eighth of a turn and its fading tail follows.
 */
#include "artwork.h"

#include "palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Orvik::ImageGen {

namespace {

const QString kProductName = QStringLiteral("Melodara");
const QString kNameFamily = QStringLiteral("DejaVu Sans");
constexpr int kNamePixelSize = 58;
constexpr qreal kNameSpacing = 2.0;

// Heights of the waveform's bars from the outside in, as fractions of the tallest; the wave is
// mirrored around its middle bar.
constexpr qreal kWaveHeights[] = {0.10, 0.18, 0.12, 0.28, 0.20, 0.42, 0.30, 0.58, 0.44,
                                  0.76, 0.55, 0.92, 0.68, 1.00};
// A bar of height 1.00 spans 2 × 62 = 124 px, and with 13 bars on each side of the middle at a 10
// px pitch the wave is 26 × 10 + 5 = 265 px wide.
constexpr qreal kBarWidth = 5.0;
constexpr qreal kBarPitch = 10.0;
constexpr qreal kWaveHalfHeight = 62.0;
constexpr qreal kWaveCentreY = 104.0;
constexpr qreal kNameBaseline = 254.0;
const QSizeF kGlowRadii(190, 100);

constexpr int kSpinnerDots = 8;
constexpr qreal kSpinnerRadius = 13.0;
constexpr qreal kLeadDotRadius = 3.6;
constexpr qreal kTailShrink = 0.22;  // each dot behind the lead is that much smaller
constexpr qreal kTailAlpha = 230;    // opacity of the first dot behind the lead
constexpr qreal kTailFade = 0.66;    // each further dot keeps that share of the opacity of the dot before it

void paintWaveform(QPainter& painter, QPointF centre)
{
    // 13 side bars: i runs from −13 to 13 and picks kWaveHeights[13 − |i|], so i = 0 gets 1.00 and
    // i = ±13 get 0.10.
    constexpr int sideBars = std::size(kWaveHeights) - 1;
    // The gradient spans the tallest bar, so shorter bars show only its darker middle and only the
    // tall bars reach the bright tips.
    QLinearGradient ink(QPointF(0, centre.y() - kWaveHalfHeight), QPointF(0, centre.y() + kWaveHalfHeight));
    ink.setColorAt(0, Palette::kAccentBright);
    ink.setColorAt(0.5, Palette::kAccent);
    ink.setColorAt(1, Palette::kAccentBright);
    QPainterPath bars;
    for (int i = -sideBars; i <= sideBars; ++i) {
        const qreal half = kWaveHalfHeight * kWaveHeights[sideBars - std::abs(i)];
        bars.addRoundedRect(QRectF(centre.x() + i * kBarPitch - kBarWidth / 2, centre.y() - half, kBarWidth, 2 * half),
                            kBarWidth / 2, kBarWidth / 2);
    }
    painter.fillPath(bars, ink);
}

// A soft accent glow, an ellipse of the given radii that fades out before its edge.
void paintGlow(QPainter& painter, QPointF centre, QSizeF radii)
{
    // A circular gradient with the vertical radius is stretched sideways by width/height (190/100
    // = 1.9), which turns the 200-unit square into a 380 × 200 ellipse area; save and restore keep
    // the transform to the glow alone.
    QRadialGradient glow(QPointF(0, 0), radii.height());
    glow.setColorAt(0, Palette::withAlpha(Palette::kAccent, 0x40));
    glow.setColorAt(1, Palette::withAlpha(Palette::kAccent, 0));
    painter.save();
    painter.translate(centre);
    painter.scale(radii.width() / radii.height(), 1);
    painter.fillRect(QRectF(-radii.height(), -radii.height(), 2 * radii.height(), 2 * radii.height()), glow);
    painter.restore();
}

void paintName(QPainter& painter, const QRectF& area)
{
    QFont font(kNameFamily);
    font.setPixelSize(kNamePixelSize);
    font.setWeight(QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kNameSpacing);
    QPainterPath name;
    // addText puts the text's baseline at y = 0, so the y shift places the baseline at 254, and
    // the x shift centres the text's bounding box on the area.
    name.addText(0, 0, font, kProductName);
    const QRectF bounds = name.boundingRect();
    painter.fillPath(name.translated(area.center().x() - bounds.center().x(), kNameBaseline), Palette::kWhite);
}

void paintSpinnerFrame(QPainter& painter, QPointF centre, int lead)
{
    for (int behind = 0; behind < kSpinnerDots; ++behind) {
        // Each step is 360/8 = 45°, and −90° puts step 0 straight up. Because y grows downward, a
        // larger angle turns clockwise, so frame k has its lead k × 45° clockwise from the top,
        // with the tail trailing anticlockwise.
        const qreal angle = 2 * M_PI * (lead - behind) / kSpinnerDots - M_PI / 2;
        const QPointF dot = centre + kSpinnerRadius * QPointF(std::cos(angle), std::sin(angle));
        // The lead dot's radius is 3.6 px; the last dot behind it (behind = 7) has 3.6 − 7 × 0.22
        // = 2.06 px.
        const qreal radius = kLeadDotRadius - behind * kTailShrink;
        const QColor colour = behind == 0 ? Palette::kWhite
                                          : Palette::withAlpha(Palette::kAccent, qRound(kTailAlpha * std::pow(kTailFade, behind)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(dot, radius, radius);
    }
}

} // namespace

void paintSplash(QPainter& painter, const QRectF& area)
{
    const QPointF waveCentre(area.center().x(), area.top() + kWaveCentreY);
    paintGlow(painter, waveCentre, kGlowRadii);
    paintWaveform(painter, waveCentre);
    paintName(painter, area);
}

void paintSpinnerStrip(QPainter& painter, const QRectF& area)
{
    for (int frame = 0; frame < kSpinnerFrames; ++frame) {
        // Frame k is centred in its 40 px cell, frame 0 at x = 20 and frame 7 at 300, so the strip
        // needs the 320 × 40 the catalogue gives it.
        const QPointF centre(area.left() + (frame + 0.5) * kSpinnerFrameSize, area.top() + kSpinnerFrameSize / 2.0);
        paintSpinnerFrame(painter, centre, frame);
    }
}

} // namespace Orvik::ImageGen
