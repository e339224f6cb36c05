#ifndef ORVIK_CLINEMETRICS_H
#define ORVIK_CLINEMETRICS_H

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRawFont>

#include <array>

namespace Orvik {

// The sizes of the text of list rows in one font: the height of one line, and the height of a
// text word-wrapped to a width. A text that surely stands on one line is not laid out: its width
// is added up from the advances of its characters, each measured once, so that a long list is
// sized without shaping the text of every row. Any other text is measured as
// QFontMetrics::boundingRect measures it, and so are the characters that the font's own glyphs
// do not cover (another font's line may be taller).
class CLineMetrics
{
public:
    explicit CLineMetrics(const QFont& font);

    // The height of one line of text in the font's own glyphs.
    int lineHeight() const { return m_lineHeight; }
    // The height of the text word-wrapped into the area's width (Qt::TextWordWrap).
    int wrappedHeight(const QRect& area, const QString& text) const;

private:
    bool surelyFitsOneLine(const QString& text, int width) const;
    // The character's advance, or a negative value for a character that only a layout measures.
    qreal advance(ushort character) const;
    static bool isPlainCharacter(ushort character);

    QFontMetrics m_metrics;
    QFontMetricsF m_advanceMetrics;
    QRawFont m_primaryFont;
    bool m_summable;
    int m_lineHeight;
    // Latin-1 advances, measured when first met.
    mutable std::array<qreal, 256> m_advances;
};

} // namespace Orvik

#endif
