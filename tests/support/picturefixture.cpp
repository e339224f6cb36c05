#include "tests/support/picturefixture.h"

#include <QtEndian>

namespace Orvik::Test {

namespace {

const int BMP_FILE_HEADER_LENGTH = 14;
const int CORE_HEADER_LENGTH = 12;
const quint16 ONE_PLANE = 1;
const quint16 EIGHT_BITS = 8;
const quint32 RUN_LENGTH_8_BITS = 1;
// One colour of the table, then the pixels: an end of line and the end of the bitmap.
const QByteArray ONE_COLOUR("\0\0\0\0", 4);
const QByteArray NO_PIXELS("\0\0\0\x01", 4);

const int ICON_HEADER_LENGTH = 6;
const int ICON_ENTRY_LENGTH = 16;
const char ICON_ENTRY_SIDE = 16;

// A frame with no colour table, whose pixels begin with a code size of 2 and hold a few codes,
// then as many sub-blocks as asked for, and the empty sub-block that ends them.
const QByteArray FRAME_PIXELS("\x02\x02\x44\x01", 4);
const int SUB_BLOCK_LENGTH = 255;
const QByteArray COMMENT("!\xfe\x05hello\0", 9);

QByteArray littleEndian(quint32 value, int count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes.left(count);
}

QByteArray sizeOf(const QSize& size)
{
    return littleEndian(quint32(size.width()), 2) + littleEndian(quint32(size.height()), 2);
}

QByteArray bitmapHeader(int width, int height, int headerLength)
{
    if (headerLength == CORE_HEADER_LENGTH)
        return littleEndian(quint32(headerLength), 4) + littleEndian(quint32(width), 2)
               + littleEndian(quint32(height), 2) + littleEndian(ONE_PLANE, 2)
               + littleEndian(EIGHT_BITS, 2);
    const QByteArray fields = littleEndian(quint32(headerLength), 4)
                              + littleEndian(quint32(width), 4) + littleEndian(quint32(height), 4)
                              + littleEndian(ONE_PLANE, 2) + littleEndian(EIGHT_BITS, 2)
                              + littleEndian(RUN_LENGTH_8_BITS, 4);
    return fields.leftJustified(headerLength, '\0');
}

} // namespace

QByteArray bmpOf(int width, int height, int headerLength)
{
    const QByteArray bitmap =
        bitmapHeader(width, height, headerLength) + ONE_COLOUR + NO_PIXELS;
    const int pixelsOffset = BMP_FILE_HEADER_LENGTH + bitmap.size() - NO_PIXELS.size();
    return "BM" + littleEndian(quint32(BMP_FILE_HEADER_LENGTH + bitmap.size()), 4)
           + QByteArray(4, '\0') + littleEndian(quint32(pixelsOffset), 4) + bitmap;
}

QByteArray gifOf(const QSize& screen, const QList<QSize>& frames, int pixelBytes)
{
    const QByteArray subBlock = char(SUB_BLOCK_LENGTH) + QByteArray(SUB_BLOCK_LENGTH, '\x55');
    const QByteArray pixels = FRAME_PIXELS
                              + subBlock.repeated((pixelBytes + SUB_BLOCK_LENGTH - 1)
                                                  / SUB_BLOCK_LENGTH)
                              + '\0';
    QByteArray gif = "GIF89a" + sizeOf(screen) + QByteArray(3, '\0') + COMMENT;
    for (const QSize& frame : frames)
        gif += ',' + sizeOf(QSize(0, 0)) + sizeOf(frame) + '\0' + pixels;
    return gif + ';';
}

QByteArray iconOf(const QList<QByteArray>& pictures, bool cursor)
{
    QByteArray header = QByteArray(2, '\0') + littleEndian(cursor ? 2 : 1, 2)
                        + littleEndian(quint32(pictures.size()), 2);
    QByteArray data;
    int offset = ICON_HEADER_LENGTH + ICON_ENTRY_LENGTH * pictures.size();
    for (const QByteArray& picture : pictures) {
        const QByteArray stored =
            picture.startsWith("BM") ? picture.mid(BMP_FILE_HEADER_LENGTH) : picture;
        header += QByteArray(2, ICON_ENTRY_SIDE) + QByteArray(6, '\0')
                  + littleEndian(quint32(stored.size()), 4) + littleEndian(quint32(offset), 4);
        data += stored;
        offset += stored.size();
    }
    return header + data;
}

QByteArray svgShowing(const QByteArray& png, const QSize& size)
{
    const QByteArray side = "width='" + QByteArray::number(size.width()) + "' height='"
                            + QByteArray::number(size.height()) + "'";
    return "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' "
           "xmlns:xlink='http://www.w3.org/1999/xlink' "
           + side + "><image " + side + " xlink:href='" + dataAddress("image/png", png)
           + "'/></svg>";
}

QByteArray dataAddress(const QByteArray& type, const QByteArray& bytes)
{
    return "data:" + type + ";base64," + bytes.toBase64();
}

} // namespace Orvik::Test
