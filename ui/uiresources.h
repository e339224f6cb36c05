#ifndef ORVIK_UIRESOURCES_H
#define ORVIK_UIRESOURCES_H

namespace Orvik {

// Registers the widget library's resource bundle (":/res_ui/"). The library is linked
// statically, so start-up calls this to keep the bundle from being dropped by the linker;
// registering an already registered bundle again changes nothing.
void initUiResources();

} // namespace Orvik

#endif
