#ifndef ORVIK_CPICTUREHEADER_H
#define ORVIK_CPICTUREHEADER_H

#include <QByteArray>
#include <QSize>

namespace Orvik {

// What the first bytes of a body tell of the picture in it, before anything decodes it: the
// format, told by its signature, and the size that the picture declares, read here for every
// format that the web engine decodes. A picture's decoder makes pixels for the size it reads, not
// for the length of the bytes: a few bytes may declare gigabytes. So the size is read here as
// each decoder reads it: a PNG's header, a JPEG's frame, a GIF's screen and every frame
// (CGifWalker), a BMP's bitmap header of any version, every picture in an ICO or CUR (an embedded
// PNG or a bitmap) and a WebP's canvas or frame. Bytes that begin with the signature of a picture
// whose size is not read here are unreadable: of a format read here whose size they do not tell,
// or of another (CForeignPicture).
class CPictureHeader
{
public:
    enum Kind
    {
        NOT_A_PICTURE,
        INCOMPLETE,  // more bytes are needed to tell
        PICTURE,
        UNREADABLE  // a picture whose size is not read here
    };

    enum Format
    {
        NO_FORMAT,
        PNG,
        JPEG,
        GIF,
        BMP,
        ICO,
        CUR,
        WEBP
    };

    // What the bytes tell. With complete set the bytes are the whole body: a picture of a format
    // read here whose size they do not hold is unreadable. A GIF is a picture once its first frame
    // is read, and declares the size of the frames read: what follows is walked as it comes.
    static CPictureHeader read(const QByteArray& head, bool complete);

    Kind kind() const;
    // The format whose signature the bytes begin with; NO_FORMAT for no format read here.
    Format format() const;
    // The size that a picture declares; invalid unless kind() is PICTURE.
    QSize declaredSize() const;
    // The name of the format for QImageReader, which decodes it with no other format tried.
    QByteArray qtFormat() const;

private:
    CPictureHeader(Kind kind, Format format, const QSize& declared);

    Kind m_kind;
    Format m_format;
    QSize m_declared;
};

} // namespace Orvik

#endif
