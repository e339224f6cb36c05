#include "services/textkeys.h"

#include <utility>

namespace Orvik {

QString matchKey(const QString& text)
{
    QString key = text;
    key.replace(QLatin1Char('_'), QLatin1Char(' '));
    return key.simplified().toCaseFolded();
}

namespace {

// Letters that no decomposition takes apart.
QString spelledOut(QString text)
{
    const std::pair<const char*, const char*> letters[] = {
        {"ø", "o"}, {"æ", "ae"}, {"œ", "oe"}, {"ß", "ss"}, {"ł", "l"}, {"đ", "d"}, {"þ", "th"},
        {"ı", "i"}};
    for (const auto& [letter, spelling] : letters)
        text.replace(QString::fromUtf8(letter), QLatin1String(spelling));
    return text;
}

} // namespace

QString fileSlug(const QString& text)
{
    const QString decomposed =
        spelledOut(text.toLower()).normalized(QString::NormalizationForm_KD);
    QString slug;
    for (const QChar c : decomposed) {
        if (c.isMark())
            continue;
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (plain)
            slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    if (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return slug;
}

} // namespace Orvik
