#ifndef ORVIK_SCRIPTSTRING_H
#define ORVIK_SCRIPTSTRING_H

#include <QString>

namespace Orvik {

// The text as a double-quoted script string literal, for scripts that the program runs in its
// web pages. Texts from the services go in this way: nothing in them may end the string or the
// script line.
QString scriptString(const QString& text);

} // namespace Orvik

#endif
