#ifndef ORVIK_CMDWIDGET_H
#define ORVIK_CMDWIDGET_H

#include "ui/cbusyindicator.h"
#include "ui/cskinnedwidget.h"

#include <QWidget>

namespace Orvik {

// A plain widget that paints a skin (or a brush) as its background and, while busy, the busy
// indicator centred on top. It refuses no input while busy.
class CMDWidget : public CSkinnedWidget<QWidget>
{
    Q_OBJECT

public:
    explicit CMDWidget(QWidget* pParent = nullptr);

    void showProgress(bool show);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CBusyIndicator m_busy;
};

} // namespace Orvik

#endif
