#ifndef ORVIK_CMDPOPUP_H
#define ORVIK_CMDPOPUP_H

#include "ui/cskinnedwidget.h"

#include <QWidget>

class QVBoxLayout;

namespace Orvik {

// The skinned frame of a popup: a content area over a button row, reporting mouse presses and
// releases anywhere on it.
class CMDPopup : public CSkinnedWidget<QWidget>
{
    Q_OBJECT

public:
    explicit CMDPopup(QWidget* pParent = nullptr);

    // Where a popup page puts its content; null when the popup could not be built.
    QVBoxLayout* contentLayout() const { return m_pContentLayout; }

signals:
    void onMousePressed();
    void onMouseReleased();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    QVBoxLayout* m_pContentLayout = nullptr;
};

} // namespace Orvik

#endif
