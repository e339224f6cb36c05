/*
 * Registers CSong with Qt's meta-type system when the first song is constructed.
 */
#include "library/csong.h"

namespace Orvik {

CSong::CSong()
{
    // The static is initialised once, so later songs skip the registration.
    static const int typeId = qRegisterMetaType<CSong>("Orvik::CSong");
    Q_UNUSED(typeId);
}

} // namespace Orvik
