#ifndef ORVIK_CCOMMUNITYTAB_H
#define ORVIK_CCOMMUNITYTAB_H

#include "app/ctab.h"

namespace Orvik {

// The community tab.
class CCommunityTab : public CTab
{
    Q_OBJECT

public:
    explicit CCommunityTab(QWidget* parent);
};

} // namespace Orvik

#endif
