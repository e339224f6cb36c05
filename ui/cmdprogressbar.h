#ifndef ORVIK_CMDPROGRESSBAR_H
#define ORVIK_CMDPROGRESSBAR_H

#include "ui/cskinnedwidget.h"

#include <QProgressBar>

namespace Orvik {

// A skinned progress bar that draws its filled part itself as a stretched picture, without text.
class CMDProgressBar : public CSkinnedWidget<QProgressBar>
{
    Q_OBJECT

public:
    explicit CMDProgressBar(QWidget* pParent = nullptr);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int filledWidth() const;
};

} // namespace Orvik

#endif
