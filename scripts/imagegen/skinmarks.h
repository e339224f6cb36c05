// The marker border of skin pictures: writing the stretch marks and checking a written file.
#ifndef ORVIK_SKINMARKS_H
#define ORVIK_SKINMARKS_H

#include "picture.h"

#include <QImage>

namespace Orvik::ImageGen {

// The area of a skin that holds its content: everything right of column 0 and below row 0.
QRect skinContentRect(const QSize& size);
// Clears row 0 and column 0 to transparent and marks the stretching runs in opaque black.
void writeSkinMarks(QImage& image, const SkinMarks& marks);
// An empty string when every pixel of row 0 and column 0 is as writeSkinMarks leaves it,
// else what is wrong.
QString skinMarksProblem(const QImage& image, const SkinMarks& marks);

} // namespace Orvik::ImageGen

#endif // ORVIK_SKINMARKS_H
