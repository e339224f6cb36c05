#ifndef ORVIK_CMDTOOLBAR_H
#define ORVIK_CMDTOOLBAR_H

#include "ui/cskinnedwidget.h"

#include <QBoxLayout>
#include <QWidget>

namespace Orvik {

// A skinned bar that lays its buttons out in a box layout.
class CMDToolBar : public CSkinnedWidget<QWidget>
{
    Q_OBJECT

public:
    explicit CMDToolBar(QBoxLayout::Direction direction, QWidget* pParent = nullptr);

    void setDirection(QBoxLayout::Direction direction);
};

} // namespace Orvik

#endif
