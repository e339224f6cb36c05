#include "core/cpictureheader.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>

namespace Orvik {

namespace {

// The kinds that both Qt and the web engine read.
const QList<QByteArray> WEB_FORMATS = {"png", "jpeg", "gif", "bmp", "ico"};
// Enough for the signature of every kind read here.
const int SIGNATURE_BYTES = 64;

const char RIFF_TAG[] = "RIFF";
const char WEBP_TAG[] = "WEBP";
const int WEBP_TAG_OFFSET = 8;
const int WEBP_CHUNK_OFFSET = 12;
const int WEBP_CHUNK_DATA_OFFSET = 20;
// The extended format: the canvas size less one, in 24 bits each, after 4 bytes of flags.
const char EXTENDED_CHUNK[] = "VP8X";
const int EXTENDED_SIZE_OFFSET = 24;
const int EXTENDED_HEADER_END = 30;
// The lossless format: a signature byte, then the size less one in 14 bits each.
const char LOSSLESS_CHUNK[] = "VP8L";
const int LOSSLESS_HEADER_END = 25;
const int LOSSLESS_SIDE_BITS = 14;
// The lossy format: a frame tag of 3 bytes and a start code of 3, then the size in 14 bits each.
const char LOSSY_CHUNK[] = "VP8 ";
const int LOSSY_SIZE_OFFSET = 26;
const int LOSSY_HEADER_END = 30;
const int LOSSY_SIDE_MASK = 0x3fff;

// A GIF's logical screen, in 16 bits each after the signature: Qt and the web engine make every
// frame that large, whatever the size of the frame itself.
const QByteArray GIF_FORMAT = "gif";
const int GIF_SCREEN_OFFSET = 6;

quint32 littleEndian(const QByteArray& bytes, int offset, int count)
{
    quint32 value = 0;
    for (int byte = count - 1; byte >= 0; --byte)
        value = (value << 8) | quint8(bytes.at(offset + byte));
    return value;
}

bool hasTagAt(const QByteArray& bytes, int offset, const char* tag)
{
    return bytes.mid(offset, int(qstrlen(tag))) == tag;
}

} // namespace

CPictureHeader::Kind CPictureHeader::read(const QByteArray& head, bool complete, QSize* pDeclared)
{
    if (head.size() < SIGNATURE_BYTES && !complete)
        return INCOMPLETE;
    Kind kind = readWebP(head, pDeclared);
    if (kind == NOT_A_PICTURE)
        kind = readWithQt(head, pDeclared);
    return kind == INCOMPLETE && complete ? NOT_A_PICTURE : kind;
}

// Qt has no reader of WebP here, and the web engine decodes it.
CPictureHeader::Kind CPictureHeader::readWebP(const QByteArray& head, QSize* pDeclared)
{
    if (!hasTagAt(head, 0, RIFF_TAG) || !hasTagAt(head, WEBP_TAG_OFFSET, WEBP_TAG))
        return NOT_A_PICTURE;
    if (hasTagAt(head, WEBP_CHUNK_OFFSET, EXTENDED_CHUNK)) {
        if (head.size() < EXTENDED_HEADER_END)
            return INCOMPLETE;
        *pDeclared = QSize(int(littleEndian(head, EXTENDED_SIZE_OFFSET, 3)) + 1,
                           int(littleEndian(head, EXTENDED_SIZE_OFFSET + 3, 3)) + 1);
    } else if (hasTagAt(head, WEBP_CHUNK_OFFSET, LOSSLESS_CHUNK)) {
        if (head.size() < LOSSLESS_HEADER_END)
            return INCOMPLETE;
        const quint32 bits = littleEndian(head, WEBP_CHUNK_DATA_OFFSET + 1, 4);
        const quint32 sideMask = (1u << LOSSLESS_SIDE_BITS) - 1;
        *pDeclared = QSize(int(bits & sideMask) + 1,
                           int((bits >> LOSSLESS_SIDE_BITS) & sideMask) + 1);
    } else if (hasTagAt(head, WEBP_CHUNK_OFFSET, LOSSY_CHUNK)) {
        if (head.size() < LOSSY_HEADER_END)
            return INCOMPLETE;
        *pDeclared = QSize(int(littleEndian(head, LOSSY_SIZE_OFFSET, 2) & LOSSY_SIDE_MASK),
                           int(littleEndian(head, LOSSY_SIZE_OFFSET + 2, 2) & LOSSY_SIDE_MASK));
    } else {
        return head.size() < WEBP_CHUNK_DATA_OFFSET ? INCOMPLETE : NOT_A_PICTURE;
    }
    return PICTURE;
}

// A picture of a kind that Qt reads whose size the bytes do not hold yet is incomplete.
CPictureHeader::Kind CPictureHeader::readWithQt(const QByteArray& head, QSize* pDeclared)
{
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead() || !WEB_FORMATS.contains(reader.format()))
        return NOT_A_PICTURE;
    const QSize declared = declaredSize(reader, head);
    if (!declared.isValid())
        return INCOMPLETE;
    *pDeclared = declared;
    return PICTURE;
}

QSize CPictureHeader::declaredSize(QImageReader& reader, const QByteArray& head)
{
    const QSize declared = reader.size();
    if (!declared.isValid() || reader.format() != GIF_FORMAT)
        return declared;
    return declared.expandedTo(QSize(int(littleEndian(head, GIF_SCREEN_OFFSET, 2)),
                                     int(littleEndian(head, GIF_SCREEN_OFFSET + 2, 2))));
}

} // namespace Orvik
