#ifndef ORVIK_CMDLABEL_H
#define ORVIK_CMDLABEL_H

#include "ui/cbusyindicator.h"
#include "ui/cskinnedwidget.h"

#include <QLabel>

namespace Orvik {

// A label in white on a skinned background, with the busy indicator on top while busy.
class CMDLabel : public CSkinnedWidget<QLabel>
{
    Q_OBJECT

public:
    explicit CMDLabel(const QString& text, QWidget* pParent = nullptr,
                      Qt::WindowFlags flags = Qt::WindowFlags());
    explicit CMDLabel(QWidget* pParent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void showProgress(bool show);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void useWhiteText();

    CBusyIndicator m_busy;
};

} // namespace Orvik

#endif
