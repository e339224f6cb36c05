/*
 * Tool buttons that paint only a brush fill and one image of their icon, chosen by whether the
 * button is enabled and whether it is down or checked. create() sets up a new button from an icon
 * at the icon's natural size, which sizeHint() then reports; createIcon() builds such an icon from
 * three image files.
 */
#include "ui/cmdtoolbutton.h"

#include "core/checkptr.h"

#include <QPainter>
#include <QStyleOptionToolButton>

#include <limits>

namespace Orvik {

CMDToolButton::CMDToolButton(QWidget* pParent)
    : QToolButton(pParent)
{
    setAutoFillBackground(false);
}

CMDToolButton* CMDToolButton::create(const QIcon& icon, bool checkable, bool autoExclusive,
                                     bool focusable)
{
    auto* pButton = new CMDToolButton();
    MD_CHECK_PTR(pButton);
    if (!pButton)
        return pButton;
    constexpr int largest = std::numeric_limits<int>::max();
    pButton->setIcon(icon);
    // Asking within the largest possible bounds yields the full size of the normal, unchecked
    // image, with no scaling down.
    pButton->setIconSize(icon.actualSize(QSize(largest, largest), QIcon::Normal, QIcon::Off));
    pButton->setCheckable(checkable);
    pButton->setAutoExclusive(autoExclusive);
    if (!focusable)
        pButton->setFocusPolicy(Qt::NoFocus);
    return pButton;
}

CMDToolButton* CMDToolButton::create(const QIcon& icon, bool focusable)
{
    return create(icon, false, false, focusable);
}

QIcon CMDToolButton::createIcon(const QString& normal, const QString& checked,
                                const QString& disabled, const QString& prefix)
{
    QIcon icon;
    icon.addPixmap(QPixmap(prefix + normal), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(prefix + checked), QIcon::Normal, QIcon::On);
    const QPixmap disabledPixmap(prefix + disabled);
    // The single disabled picture is added for both states, so a disabled button looks the same
    // whether it is checked or not.
    icon.addPixmap(disabledPixmap, QIcon::Disabled, QIcon::On);
    icon.addPixmap(disabledPixmap, QIcon::Disabled, QIcon::Off);
    return icon;
}

void CMDToolButton::setBrush(const QBrush& brush)
{
    m_brush = brush;
    update();
}

QSize CMDToolButton::sizeHint() const
{
    if (icon().isNull())
        return QToolButton::sizeHint();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The hint is the icon size alone, with no room for a frame or text.
    return option.iconSize;
}

void CMDToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_brush);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // Being down also selects the checked image, so an unchecked button shows that image while it
    // is pressed.
    const QIcon::State state = isDown() || isChecked() ? QIcon::On : QIcon::Off;
    icon().paint(&painter, rect(), Qt::AlignCenter, mode, state);
}

} // namespace Orvik
