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
const quint32 COLOURS_USED = 1;
const QByteArray ONE_COLOUR("\0\0\0\0", 4);
const QByteArray NO_PIXELS("\0\0\0\x01", 4);
// The length of the pixels and the count of colours come after the compression, past the
// resolution of 8 bytes.
const int RESOLUTION_LENGTH = 8;

const int ICON_HEADER_LENGTH = 6;
const int ICON_ENTRY_LENGTH = 16;
const char ICON_ENTRY_SIDE = 16;

// A frame's pixels: the size of the first code (2: codes of 3 bits, past the 4 colours, the
// code that clears the table and the code that ends), the codes in sub-blocks, then an empty
// sub-block. Clearing the table after every second pixel keeps the codes 3 bits wide.
const char FIRST_CODE_SIZE = 2;
const int CODE_BITS = 3;
const quint32 FIRST_COLOUR_CODE = 0;
const quint32 CLEAR_CODE = 4;
const quint32 END_CODE = 5;
const int PIXELS_BETWEEN_CLEARS = 2;
const int SUB_BLOCK_LENGTH = 255;
const QByteArray COMMENT("!\xfe\x05hello\0", 9);
// The flags of a colour table (of 2 to the power of one more than the size bits), then the table.
const QByteArray TWO_COLOURS = "\x80" + QByteArray(2 * 3, '\x7f');
const QByteArray FOUR_COLOURS = "\x81" + QByteArray(4 * 3, '\x7f');

QByteArray inSubBlocks(const QByteArray& bytes)
{
    QByteArray blocks;
    for (int offset = 0; offset < bytes.size(); offset += SUB_BLOCK_LENGTH) {
        const QByteArray block = bytes.mid(offset, SUB_BLOCK_LENGTH);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

// The codes, least significant bit first.
QByteArray gifPixels(int count)
{
    QByteArray codes;
    quint32 pending = 0;
    int pendingBits = 0;
    const auto write = [&](quint32 code) {
        pending |= code << pendingBits;
        pendingBits += CODE_BITS;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            codes += char(pending & 0xff);
    };
    for (int pixel = 0; pixel < qMax(count, 1); ++pixel) {
        if (pixel % PIXELS_BETWEEN_CLEARS == 0)
            write(CLEAR_CODE);
        write(FIRST_COLOUR_CODE);
    }
    write(END_CODE);
    if (pendingBits > 0)
        codes += char(pending & 0xff);
    return FIRST_CODE_SIZE + inSubBlocks(codes);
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
                              + littleEndian(RUN_LENGTH_8_BITS, 4)
                              + littleEndian(quint32(NO_PIXELS.size()), 4)
                              + QByteArray(RESOLUTION_LENGTH, '\0')
                              + littleEndian(COLOURS_USED, 4);
    return fields.leftJustified(headerLength, '\0');
}

} // namespace

QByteArray littleEndian(quint32 value, int count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes.left(count);
}


QByteArray bmpOf(int width, int height, int headerLength)
{
    const QByteArray bitmap =
        bitmapHeader(width, height, headerLength) + ONE_COLOUR + NO_PIXELS;
    const int pixelsOffset = BMP_FILE_HEADER_LENGTH + bitmap.size() - NO_PIXELS.size();
    return "BM" + littleEndian(quint32(BMP_FILE_HEADER_LENGTH + bitmap.size()), 4)
           + QByteArray(4, '\0') + littleEndian(quint32(pixelsOffset), 4) + bitmap;
}

QByteArray gifOf(const QSize& screen, const QList<QSize>& frames, int pixels, bool colourTables)
{
    const QByteArray screenTable = colourTables ? TWO_COLOURS : QByteArray(1, '\0');
    const QByteArray frameTable = colourTables ? FOUR_COLOURS : QByteArray(1, '\0');
    // The flags, the background colour and the aspect ratio, then the table.
    QByteArray gif = "GIF89a" + sizeOf(screen) + screenTable.left(1) + QByteArray(2, '\0')
                     + screenTable.mid(1) + COMMENT;
    for (const QSize& frame : frames)
        gif += ',' + sizeOf(QSize(0, 0)) + sizeOf(frame) + frameTable + gifPixels(pixels);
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
