#ifndef ORVIK_CMDTEXTEDIT_H
#define ORVIK_CMDTEXTEDIT_H

#include "ui/cbusyindicator.h"

#include <QTextEdit>

namespace Orvik {

// A text view that shows the busy indicator over its text and drops touch and key input while
// busy.
class CMDTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CMDTextEdit(QWidget* pParent = nullptr);

    void showProgress(bool show);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void keyReleaseEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;

private:
    CBusyIndicator m_busy;
};

} // namespace Orvik

#endif
