#ifndef ORVIK_CMDTOOLBUTTON_H
#define ORVIK_CMDTOOLBUTTON_H

#include <QBrush>
#include <QIcon>
#include <QToolButton>

namespace Orvik {

// A tool button that draws only a brush and its icon: the checked image while down or checked,
// the disabled image while disabled. With an icon it is exactly as large as the icon.
class CMDToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CMDToolButton(QWidget* pParent = nullptr);

    // A new parentless button showing the icon at the natural size of its normal image; null
    // when it could not be made.
    static CMDToolButton* create(const QIcon& icon, bool checkable, bool autoExclusive,
                                 bool focusable);
    static CMDToolButton* create(const QIcon& icon, bool focusable);
    // An icon of three pictures named relative to prefix: normal, checked, and disabled (the
    // latter for both checked states).
    static QIcon createIcon(const QString& normal, const QString& checked,
                            const QString& disabled, const QString& prefix);

    void setBrush(const QBrush& brush);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QBrush m_brush;
};

} // namespace Orvik

#endif
