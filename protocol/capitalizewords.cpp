#include "protocol/capitalizewords.h"

namespace Orvik {

QString capitalizeWords(const QString& text)
{
    QString result = text.toLower();
    for (int i = 0; i < result.size(); ++i) {
        if (i == 0 || !result.at(i - 1).isLetterOrNumber())
            result[i] = result.at(i).toUpper();
    }
    return result;
}

} // namespace Orvik
