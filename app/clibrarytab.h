#ifndef ORVIK_CLIBRARYTAB_H
#define ORVIK_CLIBRARYTAB_H

#include "app/ctab.h"

namespace Orvik {

// The library tab.
class CLibraryTab : public CTab
{
    Q_OBJECT

public:
    explicit CLibraryTab(QWidget* parent);
};

} // namespace Orvik

#endif
