/*
 * Registers CArtist as a Qt meta-type on its first construction.
 */
#include "library/cartist.h"

namespace Orvik {

CArtist::CArtist()
{
    static const int typeId = qRegisterMetaType<CArtist>("Orvik::CArtist");
    Q_UNUSED(typeId);
}

} // namespace Orvik
