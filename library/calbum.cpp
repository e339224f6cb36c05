/*
 * Registers CAlbum as a Qt meta-type on its first construction.
 */
#include "library/calbum.h"

namespace Orvik {

CAlbum::CAlbum()
{
    static const int typeId = qRegisterMetaType<CAlbum>("Orvik::CAlbum");
    Q_UNUSED(typeId);
}

} // namespace Orvik
