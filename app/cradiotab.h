#ifndef ORVIK_CRADIOTAB_H
#define ORVIK_CRADIOTAB_H

#include "app/ctab.h"

namespace Orvik {

// The radio tab.
class CRadioTab : public CTab
{
    Q_OBJECT

public:
    explicit CRadioTab(QWidget* parent);
};

} // namespace Orvik

#endif
