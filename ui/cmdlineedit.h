#ifndef ORVIK_CMDLINEEDIT_H
#define ORVIK_CMDLINEEDIT_H

#include "core/cskin.h"

#include <QLineEdit>

namespace Orvik {

// A line edit drawn over a skin, a little larger than a plain one.
class CMDLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMDLineEdit(const QString& contents, QWidget* pParent = nullptr);
    explicit CMDLineEdit(QWidget* pParent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    CSkin m_skin;
};

} // namespace Orvik

#endif
