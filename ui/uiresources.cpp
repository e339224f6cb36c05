#include "ui/uiresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the bundle's registration function, so it must be used outside any
// namespace.
static void registerUiBundle()
{
    Q_INIT_RESOURCE(res_ui);
}

namespace Orvik {

void initUiResources()
{
    registerUiBundle();
}

} // namespace Orvik
