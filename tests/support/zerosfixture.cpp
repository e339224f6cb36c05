#include "tests/support/zerosfixture.h"

#include <QSysInfo>
#include <QtEndian>

#include <zlib.h>

namespace Orvik::Test {

namespace {

const int ZERO_PIECE = 1 << 20;
const quint32 ADLER_MODULUS = 65521;
const char ZLIB_HEADER[] = "\x78\xda";
// Deflated data, no name, no time, from a Unix system.
const QByteArray GZIP_HEADER("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
// A stored block of no bytes marked as the last one.
const QByteArray LAST_EMPTY_BLOCK("\x01\x00\x00\xff\xff", 5);

QByteArray bytesOf(quint32 value, QSysInfo::Endian order)
{
    QByteArray bytes(sizeof value, '\0');
    if (order == QSysInfo::BigEndian)
        qToBigEndian(value, bytes.data());
    else
        qToLittleEndian(value, bytes.data());
    return bytes;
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

// The raw deflate blocks of that many zeros, the last block included.
QByteArray deflatedZeros(qint64 count)
{
    const QByteArray piece = flushedZeros(ZERO_PIECE);
    QByteArray blocks;
    blocks.reserve(int(count / ZERO_PIECE * piece.size()) + 1024);
    for (qint64 left = count / ZERO_PIECE; left > 0; --left)
        blocks += piece;
    if (count % ZERO_PIECE)
        blocks += flushedZeros(int(count % ZERO_PIECE));
    return blocks + LAST_EMPTY_BLOCK;
}

// The CRC-32 of that many zeros, from the CRC of one piece.
quint32 crcOfZeros(qint64 count)
{
    const QByteArray piece(ZERO_PIECE, '\0');
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(piece.constData()), ZERO_PIECE);
    uLong crc = 0;
    for (qint64 left = count / ZERO_PIECE; left > 0; --left)
        crc = crc32_combine(crc, pieceCrc, ZERO_PIECE);
    const int rest = int(count % ZERO_PIECE);
    return quint32(crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef*>(piece.constData()),
                                            uInt(rest)),
                                 rest));
}

} // namespace

// The Adler-32 checksum of zeros: the sum of the bytes is 0, the sum of the sums is the count.
QByteArray zlibOfZeros(qint64 count)
{
    return ZLIB_HEADER + deflatedZeros(count)
           + bytesOf(quint32(count % ADLER_MODULUS) << 16 | 1, QSysInfo::BigEndian);
}

// The trailer holds the CRC-32 and the length modulo 2^32, least significant byte first.
QByteArray gzipOfZeros(qint64 count)
{
    return GZIP_HEADER + deflatedZeros(count) + bytesOf(crcOfZeros(count), QSysInfo::LittleEndian)
           + bytesOf(quint32(count), QSysInfo::LittleEndian);
}

} // namespace Orvik::Test
