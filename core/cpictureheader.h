#ifndef ORVIK_CPICTUREHEADER_H
#define ORVIK_CPICTUREHEADER_H

#include <QByteArray>
#include <QSize>

class QImageReader;

namespace Orvik {

// What the first bytes of a body tell of the picture in it, before anything is decoded: whether
// it is a picture of a kind that the web engine decodes (PNG, JPEG, GIF, BMP, ICO or WebP) and
// the size it declares.
class CPictureHeader
{
public:
    enum Kind
    {
        NOT_A_PICTURE,
        INCOMPLETE,  // more bytes are needed to tell
        PICTURE
    };

    // The kind of the bytes, and the declared size of a picture. With complete set the bytes are
    // the whole body: a picture whose size cannot be read from them is no picture.
    static Kind read(const QByteArray& head, bool complete, QSize* pDeclared);
    // The size that a picture which the reader reads from these bytes declares; invalid while
    // the bytes do not tell. A GIF declares its logical screen too, and frames are made that large.
    static QSize declaredSize(QImageReader& reader, const QByteArray& head);

private:
    static Kind readWebP(const QByteArray& head, QSize* pDeclared);
    static Kind readWithQt(const QByteArray& head, QSize* pDeclared);
};

} // namespace Orvik

#endif
