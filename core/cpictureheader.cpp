#include "core/cpictureheader.h"

#include "core/cforeignpicture.h"
#include "core/cgifwalker.h"
#include "core/picturebytes.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace Orvik {

namespace {

using Kind = CPictureHeader::Kind;

// Enough for the signature of every format, here and in CForeignPicture.
const int SIGNATURE_BYTES = 64;

const QByteArray PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
const QByteArray JPEG_SIGNATURE("\xff\xd8", 2);
const QByteArray GIF_SIGNATURE = "GIF8";
const QByteArray BMP_SIGNATURE = "BM";
const QByteArray ICO_SIGNATURE("\0\0\1\0", 4);
const QByteArray CUR_SIGNATURE("\0\0\2\0", 4);
const QByteArray WEBP_FORM = "WEBP";

// A PNG's first chunk is its header: after the chunk's length and type, the size in 32 bits each.
const QByteArray PNG_HEADER_CHUNK = "IHDR";
const int PNG_CHUNK_TYPE_OFFSET = 12;
const int PNG_SIZE_OFFSET = 16;
const int PNG_HEADER_END = 24;

// JPEG markers, each after a byte 0xFF: those that stand alone, and those of a frame, whose
// segment holds the sample precision, then the height and width in 16 bits each.
const quint8 JPEG_MARK = 0xff;
const quint8 JPEG_STUFFED_ZERO = 0x00;
const quint8 JPEG_TEMPORARY = 0x01;
const quint8 JPEG_FIRST_RESTART = 0xd0;
const quint8 JPEG_LAST_RESTART = 0xd7;
const quint8 JPEG_START_OF_IMAGE = 0xd8;
const quint8 JPEG_END_OF_IMAGE = 0xd9;
const quint8 JPEG_START_OF_SCAN = 0xda;
const quint8 JPEG_FIRST_FRAME = 0xc0;
const quint8 JPEG_LAST_FRAME = 0xcf;
// Among the frame markers' range, the Huffman tables, the extension and the arithmetic tables.
const quint8 JPEG_NOT_FRAMES[] = {0xc4, 0xc8, 0xcc};
const int JPEG_LENGTH_BYTES = 2;
const int JPEG_FRAME_HEIGHT_OFFSET = 3;
const int JPEG_FRAME_WIDTH_OFFSET = 5;
const int JPEG_FRAME_SIZE_END = 7;

// A BMP: the file header, then the bitmap header, which begins with its own length. The oldest
// (OS/2 1.x) has the size in 16 bits each, every other in signed 32 bits each.
const int BMP_FILE_HEADER_SIZE = 14;
const int BITMAP_CORE_HEADER_SIZE = 12;
const int BITMAP_CORE_HEADER_END = 8;
const int BITMAP_SMALLEST_HEADER_SIZE = 16;  // OS/2 2.x, 16 to 64 bytes long
const int BITMAP_LARGEST_SHORT_HEADER_SIZE = 64;
const int BITMAP_V4_HEADER_SIZE = 108;
const int BITMAP_V5_HEADER_SIZE = 124;
const int BITMAP_SIZE_OFFSET = 4;
const int BITMAP_HEADER_END = 12;

// An ICO or CUR: a header holding the count of pictures, then an entry of each: its width and
// height in a byte each (0 for 256), and where its picture begins. A bitmap there holds its mask
// below its colours, and so declares twice the height of the picture.
const int ICON_COUNT_OFFSET = 4;
const int ICON_HEADER_SIZE = 6;
const int ICON_ENTRY_SIZE = 16;
const int ICON_ENTRY_DATA_OFFSET = 12;
const int ICON_FULL_SIDE = 256;

// WebP, in one of three: the extended format, the canvas size less one in 24 bits each after 4
// bytes of flags; the lossless format, a signature byte then the size less one in 14 bits each;
// the lossy format, a frame tag of 3 bytes and a start code of 3, then the size in 14 bits each.
const int WEBP_CHUNK_OFFSET = 12;
const int WEBP_CHUNK_DATA_OFFSET = 20;
const QByteArray EXTENDED_CHUNK = "VP8X";
const int EXTENDED_SIZE_OFFSET = 24;
const int EXTENDED_HEADER_END = 30;
const QByteArray LOSSLESS_CHUNK = "VP8L";
const int LOSSLESS_HEADER_END = 25;
const int LOSSLESS_SIDE_BITS = 14;
const QByteArray LOSSY_CHUNK = "VP8 ";
const int LOSSY_SIZE_OFFSET = 26;
const int LOSSY_HEADER_END = 30;
const int LOSSY_SIDE_MASK = 0x3fff;

// A field of a big-endian header, read from its bytes; the caller has made sure they are there.
quint32 bigEndianAt(const QByteArray& bytes, int offset, int count)
{
    quint32 value = 0;
    for (int byte = 0; byte < count; ++byte)
        value = (value << 8) | quint8(bytes.at(offset + byte));
    return value;
}

// A signed field of 32 bits, as its magnitude: a BMP's negative height only turns it upside down.
qint64 magnitudeAt(const QByteArray& bytes, int offset)
{
    const auto value = qint32(littleEndianAt(bytes, offset, 4));
    return value < 0 ? -qint64(value) : qint64(value);
}

// A side as a QSize holds it: no side beyond what an int counts is smaller than it is.
int sideOf(qint64 pixels)
{
    return int(qMin(pixels, qint64(INT_MAX)));
}

// Whether the bytes hold that many from offset on; offsets are read from the bytes, up to 4 GB.
bool holds(const QByteArray& bytes, qint64 offset, int count)
{
    return offset + count <= bytes.size();
}

Kind readPngAt(const QByteArray& head, qint64 offset, QSize* pDeclared)
{
    if (!holds(head, offset, PNG_CHUNK_TYPE_OFFSET + PNG_HEADER_CHUNK.size()))
        return CPictureHeader::INCOMPLETE;
    if (!hasTagAt(head, int(offset) + PNG_CHUNK_TYPE_OFFSET, PNG_HEADER_CHUNK))
        return CPictureHeader::UNREADABLE;
    if (!holds(head, offset, PNG_HEADER_END))
        return CPictureHeader::INCOMPLETE;
    const int sizeOffset = int(offset) + PNG_SIZE_OFFSET;
    *pDeclared = QSize(sideOf(bigEndianAt(head, sizeOffset, 4)),
                       sideOf(bigEndianAt(head, sizeOffset + 4, 4)));
    return CPictureHeader::PICTURE;
}

bool isJpegFrame(quint8 marker)
{
    return marker >= JPEG_FIRST_FRAME && marker <= JPEG_LAST_FRAME
           && std::find(std::begin(JPEG_NOT_FRAMES), std::end(JPEG_NOT_FRAMES), marker)
                  == std::end(JPEG_NOT_FRAMES);
}

bool standsAlone(quint8 marker)
{
    return marker == JPEG_STUFFED_ZERO || marker == JPEG_TEMPORARY
           || (marker >= JPEG_FIRST_RESTART && marker <= JPEG_LAST_RESTART);
}

// The markers are found as the decoder finds them: the bytes before a marker's 0xFF and the 0xFF
// that fill before it are passed over. The first frame is the picture's.
Kind readJpeg(const QByteArray& head, QSize* pDeclared)
{
    int offset = JPEG_SIGNATURE.size();
    while (true) {
        while (offset < head.size() && quint8(head.at(offset)) != JPEG_MARK)
            ++offset;
        while (offset < head.size() && quint8(head.at(offset)) == JPEG_MARK)
            ++offset;
        if (offset >= head.size())
            return CPictureHeader::INCOMPLETE;
        const quint8 marker = quint8(head.at(offset++));
        if (standsAlone(marker))
            continue;
        // A picture that ends or begins its pixels before its frame has no size to decode.
        if (marker == JPEG_START_OF_IMAGE || marker == JPEG_END_OF_IMAGE
            || marker == JPEG_START_OF_SCAN)
            return CPictureHeader::UNREADABLE;
        if (!holds(head, offset, isJpegFrame(marker) ? JPEG_FRAME_SIZE_END : JPEG_LENGTH_BYTES))
            return CPictureHeader::INCOMPLETE;
        if (isJpegFrame(marker)) {
            *pDeclared = QSize(int(bigEndianAt(head, offset + JPEG_FRAME_WIDTH_OFFSET, 2)),
                               int(bigEndianAt(head, offset + JPEG_FRAME_HEIGHT_OFFSET, 2)));
            return CPictureHeader::PICTURE;
        }
        const int length = int(bigEndianAt(head, offset, JPEG_LENGTH_BYTES));
        if (length < JPEG_LENGTH_BYTES)
            return CPictureHeader::UNREADABLE;
        offset += length;
    }
}

Kind readGif(const QByteArray& head, bool complete, QSize* pDeclared)
{
    CGifWalker walker;
    walker.walk(head);
    if (walker.progress() == CGifWalker::UNKNOWN_BLOCK)
        return CPictureHeader::UNREADABLE;
    const bool told = walker.frameCount() > 0 || walker.progress() == CGifWalker::ENDED
                      || (complete && walker.hasReadScreen());
    if (!told)
        return CPictureHeader::INCOMPLETE;
    *pDeclared = walker.declaredSize();
    return CPictureHeader::PICTURE;
}

bool isBitmapHeaderSize(quint32 size)
{
    return (size >= BITMAP_SMALLEST_HEADER_SIZE && size <= BITMAP_LARGEST_SHORT_HEADER_SIZE)
           || size == BITMAP_V4_HEADER_SIZE || size == BITMAP_V5_HEADER_SIZE;
}

// The size that the bitmap header at offset declares, of any version, upside down or not.
Kind readBitmapAt(const QByteArray& head, qint64 offset, QSize* pDeclared)
{
    if (!holds(head, offset, 4))
        return CPictureHeader::INCOMPLETE;
    const int sizeOffset = int(offset) + BITMAP_SIZE_OFFSET;
    const quint32 headerSize = littleEndianAt(head, int(offset), 4);
    if (headerSize == BITMAP_CORE_HEADER_SIZE) {
        if (!holds(head, offset, BITMAP_CORE_HEADER_END))
            return CPictureHeader::INCOMPLETE;
        *pDeclared = QSize(int(littleEndianAt(head, sizeOffset, 2)),
                           int(littleEndianAt(head, sizeOffset + 2, 2)));
        return CPictureHeader::PICTURE;
    }
    if (!isBitmapHeaderSize(headerSize))
        return CPictureHeader::UNREADABLE;
    if (!holds(head, offset, BITMAP_HEADER_END))
        return CPictureHeader::INCOMPLETE;
    *pDeclared = QSize(sideOf(magnitudeAt(head, sizeOffset)),
                       sideOf(magnitudeAt(head, sizeOffset + 4)));
    return CPictureHeader::PICTURE;
}

Kind readIconPictureAt(const QByteArray& head, qint64 offset, QSize* pDeclared)
{
    if (!holds(head, offset, PNG_SIGNATURE.size()))
        return CPictureHeader::INCOMPLETE;
    if (hasTagAt(head, int(offset), PNG_SIGNATURE))
        return readPngAt(head, offset, pDeclared);
    QSize bitmap;
    const Kind kind = readBitmapAt(head, offset, &bitmap);
    if (kind == CPictureHeader::PICTURE)
        *pDeclared = QSize(bitmap.width(), (bitmap.height() + 1) / 2);
    return kind;
}

// Every entry is read, and every picture: the decoders make each at the size its own header
// declares, whatever its entry says.
Kind readIcon(const QByteArray& head, QSize* pDeclared)
{
    if (!holds(head, 0, ICON_HEADER_SIZE))
        return CPictureHeader::INCOMPLETE;
    const int count = int(littleEndianAt(head, ICON_COUNT_OFFSET, 2));
    if (count == 0)
        return CPictureHeader::UNREADABLE;
    if (!holds(head, ICON_HEADER_SIZE, count * ICON_ENTRY_SIZE))
        return CPictureHeader::INCOMPLETE;
    QSize declared;
    for (int entry = ICON_HEADER_SIZE; entry < ICON_HEADER_SIZE + count * ICON_ENTRY_SIZE;
         entry += ICON_ENTRY_SIZE) {
        const auto entrySide = [&head, entry](int offset) {
            const int side = quint8(head.at(entry + offset));
            return side == 0 ? ICON_FULL_SIDE : side;
        };
        QSize picture;
        const Kind kind = readIconPictureAt(
            head, littleEndianAt(head, entry + ICON_ENTRY_DATA_OFFSET, 4), &picture);
        if (kind != CPictureHeader::PICTURE)
            return kind;
        declared = declared.expandedTo(picture).expandedTo(QSize(entrySide(0), entrySide(1)));
    }
    *pDeclared = declared;
    return CPictureHeader::PICTURE;
}

Kind readWebP(const QByteArray& head, QSize* pDeclared)
{
    if (hasTagAt(head, WEBP_CHUNK_OFFSET, EXTENDED_CHUNK)) {
        if (head.size() < EXTENDED_HEADER_END)
            return CPictureHeader::INCOMPLETE;
        *pDeclared = QSize(int(littleEndianAt(head, EXTENDED_SIZE_OFFSET, 3)) + 1,
                           int(littleEndianAt(head, EXTENDED_SIZE_OFFSET + 3, 3)) + 1);
    } else if (hasTagAt(head, WEBP_CHUNK_OFFSET, LOSSLESS_CHUNK)) {
        if (head.size() < LOSSLESS_HEADER_END)
            return CPictureHeader::INCOMPLETE;
        const quint32 bits = littleEndianAt(head, WEBP_CHUNK_DATA_OFFSET + 1, 4);
        const quint32 sideMask = (1u << LOSSLESS_SIDE_BITS) - 1;
        *pDeclared = QSize(int(bits & sideMask) + 1,
                           int((bits >> LOSSLESS_SIDE_BITS) & sideMask) + 1);
    } else if (hasTagAt(head, WEBP_CHUNK_OFFSET, LOSSY_CHUNK)) {
        if (head.size() < LOSSY_HEADER_END)
            return CPictureHeader::INCOMPLETE;
        *pDeclared = QSize(int(littleEndianAt(head, LOSSY_SIZE_OFFSET, 2) & LOSSY_SIDE_MASK),
                           int(littleEndianAt(head, LOSSY_SIZE_OFFSET + 2, 2) & LOSSY_SIDE_MASK));
    } else {
        return head.size() < WEBP_CHUNK_DATA_OFFSET ? CPictureHeader::INCOMPLETE
                                                    : CPictureHeader::UNREADABLE;
    }
    return CPictureHeader::PICTURE;
}

CPictureHeader::Format formatOf(const QByteArray& head)
{
    if (head.startsWith(PNG_SIGNATURE))
        return CPictureHeader::PNG;
    if (head.startsWith(JPEG_SIGNATURE))
        return CPictureHeader::JPEG;
    if (head.startsWith(GIF_SIGNATURE))
        return CPictureHeader::GIF;
    if (head.startsWith(BMP_SIGNATURE))
        return CPictureHeader::BMP;
    if (head.startsWith(ICO_SIGNATURE))
        return CPictureHeader::ICO;
    if (head.startsWith(CUR_SIGNATURE))
        return CPictureHeader::CUR;
    if (hasRiffForm(head, WEBP_FORM))
        return CPictureHeader::WEBP;
    return CPictureHeader::NO_FORMAT;
}

Kind readFormat(CPictureHeader::Format format, const QByteArray& head, bool complete,
                QSize* pDeclared)
{
    switch (format) {
    case CPictureHeader::PNG:
        return readPngAt(head, 0, pDeclared);
    case CPictureHeader::JPEG:
        return readJpeg(head, pDeclared);
    case CPictureHeader::GIF:
        return readGif(head, complete, pDeclared);
    case CPictureHeader::BMP:
        return readBitmapAt(head, BMP_FILE_HEADER_SIZE, pDeclared);
    case CPictureHeader::ICO:
    case CPictureHeader::CUR:
        return readIcon(head, pDeclared);
    case CPictureHeader::WEBP:
        return readWebP(head, pDeclared);
    case CPictureHeader::NO_FORMAT:
        break;
    }
    return CPictureHeader::NOT_A_PICTURE;
}

} // namespace

CPictureHeader::CPictureHeader(Kind kind, Format format, const QSize& declared)
    : m_kind(kind)
    , m_format(format)
    , m_declared(kind == PICTURE ? declared : QSize())
{
}

CPictureHeader CPictureHeader::read(const QByteArray& head, bool complete)
{
    if (head.size() < SIGNATURE_BYTES && !complete)
        return CPictureHeader(INCOMPLETE, NO_FORMAT, QSize());
    const Format format = formatOf(head);
    if (format == NO_FORMAT)
        return CPictureHeader(CForeignPicture::read(head, complete), format, QSize());
    QSize declared;
    const Kind kind = readFormat(format, head, complete, &declared);
    return CPictureHeader(kind == INCOMPLETE && complete ? UNREADABLE : kind, format, declared);
}

CPictureHeader::Kind CPictureHeader::kind() const
{
    return m_kind;
}

CPictureHeader::Format CPictureHeader::format() const
{
    return m_format;
}

QSize CPictureHeader::declaredSize() const
{
    return m_declared;
}

QByteArray CPictureHeader::qtFormat() const
{
    switch (m_format) {
    case PNG:
        return "png";
    case JPEG:
        return "jpeg";
    case GIF:
        return "gif";
    case BMP:
        return "bmp";
    case ICO:
        return "ico";
    case CUR:
        return "cur";
    case WEBP:
        return "webp";
    case NO_FORMAT:
        break;
    }
    return QByteArray();
}

} // namespace Orvik
