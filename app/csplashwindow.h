#ifndef ORVIK_CSPLASHWINDOW_H
#define ORVIK_CSPLASHWINDOW_H

#include "ui/cmdwidget.h"

namespace Orvik {

class CMDLabel;

// The product picture on the skinned background with the version below it: the splash screen
// at start-up and, with close-on-tap, the About screen.
class CSplashWindow : public CMDWidget
{
    Q_OBJECT

public:
    explicit CSplashWindow(QWidget* parent = nullptr);

    void setCloseOnTap(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CMDLabel* m_pPicture = nullptr;
    bool m_closeOnTap = false;
};

} // namespace Orvik

#endif
