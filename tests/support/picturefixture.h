#ifndef ORVIK_TEST_PICTUREFIXTURE_H
#define ORVIK_TEST_PICTUREFIXTURE_H

#include <QByteArray>
#include <QList>
#include <QSize>

namespace Orvik::Test {

// Pictures of the formats that the web engine decodes beside PNG, as a hostile server would send
// them: each declares what it is given, in a few bytes, without ever holding its pixels.

// A BMP of the bitmap header of that length (12: OS/2 1.x, 40: Windows, 64: OS/2 2.x,
// 108: version 4, 124: version 5), of one colour, whose pixels are run-length encoded and end at
// once (RLE8): any size in less than 200 bytes. A negative height is a picture stored top row
// first. Of the oldest header, which holds no count of colours, only the size is readable.
QByteArray bmpOf(int width, int height, int headerLength = 40);

// A GIF of that logical screen, holding a comment, then one frame of each size at the screen's
// top left, each of that many pixels of its first colour (at least one, coded with no
// compression: 4.5 bits a pixel), the rest of it left undecoded. Its frames end one byte before
// its end. With colourTables set, the screen has a colour table of 2 colours, and each frame one
// of its own of 4: the decoders decode a frame only with a colour table.
QByteArray gifOf(const QSize& screen, const QList<QSize>& frames, int pixels = 1,
                 bool colourTables = false);

// An ICO (or, with cursor set, a CUR) of the pictures given, PNG or BMP, each of an entry that
// declares 16 x 16 pixels. A BMP's file header is left out, as an icon holds it, and its height
// is that of the picture and its mask: twice the picture's.
QByteArray iconOf(const QList<QByteArray>& pictures, bool cursor = false);

// An SVG picture of that size that shows the picture given, written into it as a data: address.
QByteArray svgShowing(const QByteArray& png, const QSize& size);

// The value's lowest count bytes (1 to 4), lowest first.
QByteArray littleEndian(quint32 value, int count);

// The data: address of the bytes, of that type.
QByteArray dataAddress(const QByteArray& type, const QByteArray& bytes);

} // namespace Orvik::Test

#endif
