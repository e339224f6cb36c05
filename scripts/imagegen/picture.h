// One picture of a resource bundle: where it goes, its size, its skin marks and how it is drawn.
#ifndef ORVIK_PICTURE_H
#define ORVIK_PICTURE_H

#include <QPainter>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace Orvik::ImageGen {

// The stretching span of a skin: the marked columns of row 0 and the marked rows of column 0
// (inclusive, in image pixels, so the first content column or row is 1).
struct SkinMarks {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};

// Paints a picture's content into the given area (the whole image, or all of it but a skin's
// marker border).
using PaintFunction = std::function<void(QPainter&, const QRectF&)>;

struct Picture {
    QString bundle;
    QString name;
    QSize size;
    std::optional<SkinMarks> marks;
    PaintFunction paint;
};

} // namespace Orvik::ImageGen

#endif // ORVIK_PICTURE_H
