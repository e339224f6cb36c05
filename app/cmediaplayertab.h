#ifndef ORVIK_CMEDIAPLAYERTAB_H
#define ORVIK_CMEDIAPLAYERTAB_H

#include "app/ctab.h"

namespace Orvik {

// The media player tab.
class CMediaPlayerTab : public CTab
{
    Q_OBJECT

public:
    explicit CMediaPlayerTab(QWidget* parent);
};

} // namespace Orvik

#endif
