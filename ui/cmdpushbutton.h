#ifndef ORVIK_CMDPUSHBUTTON_H
#define ORVIK_CMDPUSHBUTTON_H

#include "core/cskin.h"

#include <QPushButton>

namespace Orvik {

// A push button drawn from two skins, normal and pressed, with its text in white; the text moves
// down and right while the button is held down.
class CMDPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CMDPushButton(const QString& text, QWidget* pParent = nullptr);
    explicit CMDPushButton(QWidget* pParent = nullptr);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    CSkin m_normal;
    CSkin m_pressed;
};

} // namespace Orvik

#endif
