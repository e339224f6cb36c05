#ifndef ORVIK_CFOREIGNPICTURE_H
#define ORVIK_CFOREIGNPICTURE_H

#include "core/cpictureheader.h"

#include <QByteArray>

namespace Orvik {

// Pictures of the kinds whose size the program does not read: those that Qt's image plugins or
// the web engine could decode (TIFF, PNM, XPM, XBM, ICNS, JPEG 2000, JPEG XL, HEIF and AVIF, PSD,
// QOI, MNG, XCF, OpenEXR, DDS, Radiance, Sun raster, SGI, Softimage, animated cursors and
// PostScript), told by their signatures, and SVG, told by its first element: it draws pictures of
// its own, from addresses of any kind. Kinds that begin with no signature (TGA, WBMP, PCX) cannot
// be told from other bytes; nothing here decodes them.
class CForeignPicture
{
public:
    // UNREADABLE for the bytes of such a picture, INCOMPLETE while an XML body has not reached its
    // first element, NOT_A_PICTURE for anything else. With complete set the bytes are the whole
    // body.
    static CPictureHeader::Kind read(const QByteArray& head, bool complete);

private:
    static bool hasSignature(const QByteArray& head);
    static CPictureHeader::Kind readFirstElement(const QByteArray& head, bool complete);
};

} // namespace Orvik

#endif
