#ifndef ORVIK_CARTIST_H
#define ORVIK_CARTIST_H

#include "library/cnamedrecord.h"

#include <QMetaType>

namespace Orvik {

// An artist of the media library (table artists).
class CArtist : public CNamedRecord
{
public:
    CArtist();
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CArtist)

#endif
