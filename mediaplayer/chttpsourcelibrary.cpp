#include "mediaplayer/chttpsourcelibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace Orvik {

void CHttpSourceLibrary::preferSafeVersion()
{
    if (isLoaded(CRASHING_VERSION)) {
        qWarning("CHttpSourceLibrary: %s is loaded already; stopping a stream may crash",
                 CRASHING_VERSION);
        return;
    }
    // Kept loaded for the life of the process, as the HTTP source keeps it.
    if (!dlopen(SAFE_VERSION, RTLD_NOW | RTLD_GLOBAL))
        qWarning("CHttpSourceLibrary: %s could not be loaded: %s", SAFE_VERSION, dlerror());
}

bool CHttpSourceLibrary::isLoaded(const char* pName)
{
    void* pHandle = dlopen(pName, RTLD_NOW | RTLD_NOLOAD);
    if (pHandle)
        dlclose(pHandle);
    return pHandle != nullptr;
}

} // namespace Orvik
