#include "tests/support/pngfixture.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace Orvik::Test {

namespace {

const QByteArray PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
const int ZERO_PIECE = 1 << 20;
const quint32 ADLER_MODULUS = 65521;
const char ZLIB_HEADER[] = "\x78\xda";
// A stored block of no bytes marked as the last one.
const QByteArray LAST_EMPTY_BLOCK("\x01\x00\x00\xff\xff", 5);

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                   uInt(typed.size())));
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc);
}

// Deflate blocks of that many zero bytes, fully flushed: they refer to nothing before them and
// end on a byte boundary, so that they can follow any such blocks.
QByteArray flushedZeros(int count)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray zeros(count, '\0');
    QByteArray out(int(deflateBound(&stream, uLong(count))) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = uInt(count);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FULL_FLUSH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A zlib stream of that many zero bytes: one compressed piece repeated. The checksum of zeros is
// known without reading them.
QByteArray zlibOfZeros(qint64 count)
{
    const QByteArray piece = flushedZeros(ZERO_PIECE);
    QByteArray stream(ZLIB_HEADER);
    stream.reserve(int(count / ZERO_PIECE * piece.size()) + 1024);
    for (qint64 left = count / ZERO_PIECE; left > 0; --left)
        stream += piece;
    if (count % ZERO_PIECE)
        stream += flushedZeros(int(count % ZERO_PIECE));
    stream += LAST_EMPTY_BLOCK;
    return stream + bigEndian(quint32(count % ADLER_MODULUS) << 16 | 1);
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
    const qint64 rawSize = qint64(size.height()) * (1 + 3 * qint64(size.width()));
    return PNG_SIGNATURE + chunk("IHDR", header) + chunk("IDAT", zlibOfZeros(rawSize))
           + chunk("IEND", QByteArray());
}

} // namespace Orvik::Test
