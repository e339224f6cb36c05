#include "modelview/clinemetrics.h"

namespace Orvik {

namespace {

constexpr qreal NOT_MEASURED = -1;
constexpr qreal LAID_OUT_ONLY = -2;
// Kerning may make a text a little wider than the sum of its advances; a text this close to the
// width is laid out instead.
constexpr qreal KERNING_ALLOWANCE = 0.125;
constexpr qreal ALLOWANCE_PIXELS = 2;
constexpr ushort FIRST_PRINTABLE = 0x20;
constexpr ushort DELETE = 0x7f;
constexpr ushort NO_BREAK_SPACE = 0xa0;
constexpr ushort SOFT_HYPHEN = 0xad;
constexpr qreal NO_SPACING_PERCENT = 100;

// Capitals, small capitals and extra spacing change the advances that a layout uses.
bool hasPlainAdvances(const QFont& font)
{
    const bool plainLetterSpacing =
        font.letterSpacing() == 0
        || (font.letterSpacingType() == QFont::PercentageSpacing
            && font.letterSpacing() == NO_SPACING_PERCENT);
    return font.capitalization() == QFont::MixedCase && plainLetterSpacing
           && font.wordSpacing() == 0;
}

} // namespace

CLineMetrics::CLineMetrics(const QFont& font)
    : m_metrics(font)
    , m_advanceMetrics(font)
    , m_primaryFont(QRawFont::fromFont(font))
    , m_summable(hasPlainAdvances(font))
    , m_lineHeight(m_metrics.boundingRect(QRect(), Qt::TextSingleLine, QStringLiteral("x")).height())
{
    m_advances.fill(NOT_MEASURED);
}

int CLineMetrics::wrappedHeight(const QRect& area, const QString& text) const
{
    if (surelyFitsOneLine(text, area.width()))
        return m_lineHeight;
    return m_metrics.boundingRect(area, Qt::TextWordWrap, text).height();
}

bool CLineMetrics::surelyFitsOneLine(const QString& text, int width) const
{
    if (!m_summable)
        return false;
    const qreal limit = (width - ALLOWANCE_PIXELS) / (1 + KERNING_ALLOWANCE);
    qreal sum = 0;
    for (const QChar character : text) {
        const qreal characterAdvance = advance(character.unicode());
        if (characterAdvance < 0)
            return false;
        sum += characterAdvance;
        if (sum > limit)
            return false;
    }
    return sum <= limit;
}

qreal CLineMetrics::advance(ushort character) const
{
    if (character >= m_advances.size())
        return LAID_OUT_ONLY;
    qreal& known = m_advances[character];
    if (known == NOT_MEASURED) {
        const QChar plain(character);
        known = isPlainCharacter(character) && m_primaryFont.supportsCharacter(plain)
                    ? m_advanceMetrics.horizontalAdvance(plain)
                    : LAID_OUT_ONLY;
    }
    return known;
}

// Printable Latin-1 characters; control characters (line breaks, tabs) and the soft hyphen
// change how a line is laid out.
bool CLineMetrics::isPlainCharacter(ushort character)
{
    const bool ascii = character >= FIRST_PRINTABLE && character < DELETE;
    const bool latin1 = character >= NO_BREAK_SPACE && character != SOFT_HYPHEN;
    return ascii || latin1;
}

} // namespace Orvik
