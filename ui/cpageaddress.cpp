/*
 * Classifies an address by where its content comes from: web addresses first, then the qrc and
 * data schemes; anything else is not loaded.
 */
#include "ui/cpageaddress.h"

#include "transport/chttptransaction.h"

namespace Orvik {

CPageAddress::Source CPageAddress::sourceOf(const QUrl& address)
{
    if (CHttpTransaction::isWebAddress(address))
        return WEB;
    if (address.scheme() == QLatin1String("qrc"))
        return RESOURCE;
    if (address.scheme() == QLatin1String("data"))
        return INLINE;
    return NOT_LOADED;
}

} // namespace Orvik
