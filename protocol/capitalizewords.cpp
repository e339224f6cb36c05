#include "protocol/capitalizewords.h"

namespace Orvik {

namespace {

// U+FFFD shows a character that could not be read, such as a Latin-1 letter in a file name on a
// UTF-8 system: it most often stands inside a word, so it neither ends the word nor starts one.
bool continuesWord(QChar character)
{
    return character.isLetterOrNumber() || character == QChar::ReplacementCharacter;
}

} // namespace

QString capitalizeWords(const QString& text)
{
    QString result = text.toLower();
    for (int i = 0; i < result.size(); ++i) {
        if (i == 0 || !continuesWord(result.at(i - 1)))
            result[i] = result.at(i).toUpper();
    }
    return result;
}

} // namespace Orvik
