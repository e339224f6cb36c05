#ifndef ORVIK_CAPITALIZEWORDS_H
#define ORVIK_CAPITALIZEWORDS_H

#include <QString>

namespace Orvik {

// Title case for display: lower case, except the first character of every word. A word starts
// after any character that is neither a letter nor a digit, so "3rd" keeps its small letters
// while "rock'n'roll" becomes "Rock'N'Roll". An unreadable character (U+FFFD) counts as a letter:
// "lat\ufffdin1" becomes "Lat\ufffdin1".
QString capitalizeWords(const QString& text);

} // namespace Orvik

#endif
