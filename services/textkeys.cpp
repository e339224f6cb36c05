/*
 * Turns names into keys for comparison and file names. matchKey only unifies blanks and case and
 * keeps accents. fileSlug and placeKey first reduce the text to lower-case letters without marks,
 * then join the kept runs with one separator. fileSlug keeps only ASCII letters and digits, so a
 * name of only non-Latin letters gives an empty slug. placeKey keeps letters and digits of any
 * script.
 */
#include "services/textkeys.h"

#include <algorithm>
#include <utility>

namespace Orvik {

QString matchKey(const QString& text)
{
    QString key = text;
    // Underscores become spaces before simplified(), so "a__b" ends as "a b".
    key.replace(QLatin1Char('_'), QLatin1Char(' '));
    return key.simplified().toCaseFolded();
}

namespace {

// Letters that no decomposition takes apart.
QString spelledOut(QString text)
{
    // These letters pass through NFKD unchanged, so they are spelled out first. The text is
    // already lower case, so only the lower-case forms are listed.
    const std::pair<const char*, const char*> letters[] = {
        {"ø", "o"}, {"æ", "ae"}, {"œ", "oe"}, {"ß", "ss"}, {"ł", "l"}, {"đ", "d"}, {"þ", "th"},
        {"ı", "i"}};
    for (const auto& [letter, spelling] : letters)
        text.replace(QString::fromUtf8(letter), QLatin1String(spelling));
    return text;
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Lower case without accents: every letter decomposed and its marks dropped.
QString plainLetters(const QString& text)
{
    // ASCII text has no marks to drop, so lower-casing alone gives the same result without
    // normalizing.
    if (isAscii(text))
        return text.toLower();
    const QString decomposed =
        spelledOut(text.toLower()).normalized(QString::NormalizationForm_KD);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            plain += c;
    }
    return plain;
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The characters that kept() takes, every run of others one separator, none at either end.
template <class Kept>
QString joinedRuns(const QString& text, Kept kept, QChar separator)
{
    QString joined;
    for (const QChar c : text) {
        if (kept(c))
            joined += c;
        else if (!joined.isEmpty() && !joined.endsWith(separator))
            joined += separator;
    }
    // Only a final run of other characters can leave a trailing separator, and it is cut here. A
    // leading run adds none, because joined is still empty then: with "-", the text "--a b!" gives
    // "a-b".
    if (joined.endsWith(separator))
        joined.chop(1);
    return joined;
}

} // namespace

QString fileSlug(const QString& text)
{
    return joinedRuns(plainLetters(text), isAsciiLetterOrDigit, QLatin1Char('-'));
}

QString placeKey(const QString& text)
{
    return joinedRuns(plainLetters(text), [](QChar c) { return c.isLetterOrNumber(); },
                      QLatin1Char(' '));
}

} // namespace Orvik
