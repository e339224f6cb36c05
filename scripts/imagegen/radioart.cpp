/*
 * Draws the SHOUTcast title label. The left square of the area, as wide as the area is high, gets
 * the radio glyph through plainIcon with the title bar frame. The word is built as two text paths,
 * measured together and then scaled and moved into the rest of the area, with "SHOUT" filled white
 * and "cast" in the accent.
 */
#include "radioart.h"

#include "icons.h"
#include "palette.h"

#include <QFont>
#include <QPainterPath>

namespace Orvik::ImageGen {

namespace {

const QString kStrongPart = QStringLiteral("SHOUT");
const QString kAccentPart = QStringLiteral("cast");
const QString kWordFamily = QStringLiteral("DejaVu Sans");
constexpr int kWordPixelSize = 22;
constexpr qreal kGlyphGap = 4.0;  // between the glyph's square and the word

QFont wordFont()
{
    QFont font(kWordFamily);
    font.setPixelSize(kWordPixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

void paintShoutcastLabel(QPainter& painter, const QRectF& area)
{
    // The glyph's square takes the area's height as its width, so the area must be wider than its
    // height plus the gap to leave the word any room.
    const QRectF glyphArea(area.left(), area.top(), area.height(), area.height());
    plainIcon(radioGlyph, kTitleFrame)(painter, glyphArea);

    const QFont font = wordFont();
    QPainterPath strong;
    strong.addText(0, 0, font, kStrongPart);
    QPainterPath accent;
    // The second part starts at the first part's advance on the same baseline, so the two paths
    // read as one word.
    accent.addText(QFontMetricsF(font).horizontalAdvance(kStrongPart), 0, font, kAccentPart);

    // The word sits centred on the glyph's middle, shrunk if the area is too narrow for it.
    const QRectF bounds = strong.boundingRect().united(accent.boundingRect());
    const QRectF wordArea = area.adjusted(glyphArea.width() + kGlyphGap, 0, 0, 0);
    // The scale only ever shrinks, e.g. a 100 px word area and a 120 px word give 0.833; a wider
    // area leaves the word at full size.
    const qreal scale = qMin(1.0, wordArea.width() / bounds.width());
    painter.save();
    // The last translate brings the word's left edge and vertical middle to the origin, which the
    // first translate had placed at the word area's left edge and middle.
    painter.translate(wordArea.left(), wordArea.center().y());
    painter.scale(scale, scale);
    painter.translate(-bounds.left(), -bounds.center().y());
    painter.fillPath(strong, Palette::kWhite);
    painter.fillPath(accent, Palette::kAccent);
    painter.restore();
}

} // namespace Orvik::ImageGen
