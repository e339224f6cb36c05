#ifndef ORVIK_CMENULISTWIDGET_H
#define ORVIK_CMENULISTWIDGET_H

#include <QListWidget>

namespace Orvik {

// The list of a menu page: frameless text rows painted in the program's row style over the
// page's background. The page answers its itemClicked().
class CMenuListWidget : public QListWidget
{
    Q_OBJECT

public:
    CMenuListWidget(const QStringList& rows, QWidget* pParent);
};

} // namespace Orvik

#endif
