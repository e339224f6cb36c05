#ifndef ORVIK_CALBUM_H
#define ORVIK_CALBUM_H

#include "library/cnamedrecord.h"

#include <QMetaType>

namespace Orvik {

// An album of the media library (table albums).
class CAlbum : public CNamedRecord
{
public:
    CAlbum();
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CAlbum)

#endif
