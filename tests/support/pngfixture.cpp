/*
 * Builds PNG bytes for tests in two ways. pngOf paints a one-colour QImage and lets Qt's PNG
 * writer encode it. blackPngOf assembles the file itself: the signature, then IHDR, IDAT and IEND
 * chunks, each framed by chunk(). Its IDAT data comes from zlibOfZeros, so the pixels are never
 * held in memory.
 */
#include "tests/support/pngfixture.h"

#include "tests/support/zerosfixture.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace Orvik::Test {

namespace {

const QByteArray PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The CRC-32 covers the type and the data but not the length, so an empty IEND comes out as 12
// bytes: 4 of length 0, 4 of type and 4 of CRC.
QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                   uInt(typed.size())));
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc);
}

} // namespace

QByteArray pngOf(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Eight-bit RGB rows, each a filter byte of 0 and the pixels: all zero.
QByteArray blackPngOf(const QSize& size)
{
    const char RGB_8_BIT[] = {8, 2, 0, 0, 0};
    const QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()))
                              + QByteArray(RGB_8_BIT, sizeof RGB_8_BIT);
    // Each row is one filter byte plus 3 bytes a pixel, kept in 64 bits because large sizes pass
    // the int range: 30000 x 30000 gives 30000 * 90001 = 2,700,030,000.
    const qint64 rawSize = qint64(size.height()) * (1 + 3 * qint64(size.width()));
    return PNG_SIGNATURE + chunk("IHDR", header) + chunk("IDAT", zlibOfZeros(rawSize))
           + chunk("IEND", QByteArray());
}

} // namespace Orvik::Test
