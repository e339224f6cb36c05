#ifndef ORVIK_APPRESOURCES_H
#define ORVIK_APPRESOURCES_H

namespace Orvik {

// Registers every resource bundle of the program: its pictures and pages (":/res_app/"), the empty
// media library (":/res_library/") and the widget library's bundle. The code is linked statically,
// so start-up calls this to keep the bundles from being dropped by the linker; registering them
// again changes nothing.
void initAppResources();

} // namespace Orvik

#endif
