#ifndef ORVIK_TEXTKEYS_H
#define ORVIK_TEXTKEYS_H

#include <QString>

namespace Orvik {

// The form in which names are compared: underscores read as blanks, white space simplified, case
// folded. "Ana_&  los VIENTOS" and "ana & Los Vientos" share one key.
QString matchKey(const QString& text);

// An ASCII file-name part made of a name: accents dropped, lower case, every run of other
// characters one "-". "Café Ñandú" gives "cafe-nandu".
QString fileSlug(const QString& text);

// The form in which place names are searched by their start: accents dropped, lower case, every
// run of characters other than letters and digits one blank, none at either end. "São Paulo",
// "sao  PAULO" and "Sao-Paulo" share the key "sao paulo".
QString placeKey(const QString& text);

} // namespace Orvik

#endif
