#ifndef ORVIK_CPICTUREREADER_H
#define ORVIK_CPICTUREREADER_H

#include <QByteArray>
#include <QPixmap>
#include <QSize>

namespace Orvik {

// Reads a downloaded picture, at no more than the size it is shown at. The size the picture
// declares is read before anything is decoded (CPictureHeader): a few kilobytes can declare a
// picture that takes gigabytes once decoded, so a side longer than MAX_SIDE is refused, and so is
// a picture whose size is not read. Qt decodes it in the format whose size was read.
class CPictureReader
{
public:
    static constexpr int MAX_SIDE = 4096;

    // Whether a side of the size is longer than MAX_SIDE.
    static bool isOversized(const QSize& size);

    // The picture in data, shrunk to fit within bounds (its aspect kept) when larger. Null when
    // data holds no picture, or one whose size is not read or that declares a side beyond
    // MAX_SIDE (refused with a critical message).
    static QPixmap read(const QByteArray& data, const QSize& bounds);
    // Fitted within the primary screen: no widget shows it larger.
    static QPixmap readForScreen(const QByteArray& data);
};

} // namespace Orvik

#endif
