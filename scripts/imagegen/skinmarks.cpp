/*
 * Writes and checks the marker border of skin pictures: row 0 and column 0 are opaque black over
 * the stretching runs and transparent elsewhere, and the content starts at (1, 1). writeSkinMarks
 * and skinMarksProblem share expectedPixel, so a picture written by the one passes the pixel
 * checks of the other.
 */
#include "skinmarks.h"

namespace Orvik::ImageGen {

namespace {

constexpr QRgb kMark = 0xff000000;
constexpr QRgb kClear = 0x00000000;

QRgb expectedPixel(int position, int first, int last)
{
    return position >= first && position <= last ? kMark : kClear;
}

} // namespace

QRect skinContentRect(const QSize& size)
{
    // Width and height are one less than the size because column 0 and row 0 hold markers; e.g. a
    // 10x8 image gives a 9x7 rect at (1, 1).
    return QRect(1, 1, size.width() - 1, size.height() - 1);
}

void writeSkinMarks(QImage& image, const SkinMarks& marks)
{
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, expectedPixel(x, marks.firstColumn, marks.lastColumn));
    // Starts at 1 because the row loop already set the corner pixel (0, 0).
    for (int y = 1; y < image.height(); ++y)
        image.setPixel(0, y, expectedPixel(y, marks.firstRow, marks.lastRow));
}

QString skinMarksProblem(const QImage& image, const SkinMarks& marks)
{
    // Runs must start at 1 so the corner stays clear, and must end inside the image; an empty or
    // reversed run is refused too.
    if (marks.firstColumn < 1 || marks.lastColumn < marks.firstColumn || marks.lastColumn >= image.width()
        || marks.firstRow < 1 || marks.lastRow < marks.firstRow || marks.lastRow >= image.height())
        return QStringLiteral("the marked span lies outside the content");
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 0) != expectedPixel(x, marks.firstColumn, marks.lastColumn))
            return QStringLiteral("wrong marker pixel at (%1, 0)").arg(x);
    }
    for (int y = 1; y < image.height(); ++y) {
        if (image.pixel(0, y) != expectedPixel(y, marks.firstRow, marks.lastRow))
            return QStringLiteral("wrong marker pixel at (0, %1)").arg(y);
    }
    return QString();
}

} // namespace Orvik::ImageGen
