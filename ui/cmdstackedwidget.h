#ifndef ORVIK_CMDSTACKEDWIDGET_H
#define ORVIK_CMDSTACKEDWIDGET_H

#include "ui/cskinnedwidget.h"

#include <QStackedWidget>

namespace Orvik {

// A skinned stack of widgets that owns what is pushed onto it.
class CMDStackedWidget : public CSkinnedWidget<QStackedWidget>
{
    Q_OBJECT

public:
    explicit CMDStackedWidget(QWidget* pParent = nullptr);

    // Adds the widget on top and makes it current.
    void pushWidget(QWidget* pWidget);
    // Takes the current widget off the stack and deletes it; an empty stack is left alone.
    void removeCurrentWidget();
};

} // namespace Orvik

#endif
