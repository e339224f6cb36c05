#include "app/appresources.h"

#include "ui/uiresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the bundles' registration functions, so it must be used outside any
// namespace.
static void registerApplicationBundles()
{
    Q_INIT_RESOURCE(res_app);
    Q_INIT_RESOURCE(res_library);
}

namespace Orvik {

void initAppResources()
{
    registerApplicationBundles();
    initUiResources();
}

} // namespace Orvik
