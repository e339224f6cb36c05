/*
 * Builds a popup frame whose vertical layout holds a content layout that takes all spare height,
 * over a button row kept at its natural height. Mouse presses and releases are forwarded as
 * signals after the base handling.
 */
#include "ui/cmdpopup.h"

#include "core/checkptr.h"

#include <QBoxLayout>

namespace Orvik {

namespace {

constexpr int CONTENT_STRETCH = 1;
constexpr int BUTTON_ROW_STRETCH = 0;

} // namespace

CMDPopup::CMDPopup(QWidget* pParent)
    : CSkinnedWidget<QWidget>(pParent)
{
    setAutoFillBackground(false);
    auto* pMainLayout = new QVBoxLayout(this);
    MD_CHECK_PTR(pMainLayout);
    // Each step stops at a failed allocation, and m_pContentLayout then stays null, which
    // contentLayout() reports to the popup page.
    if (!pMainLayout)
        return;
    m_pContentLayout = new QVBoxLayout();
    MD_CHECK_PTR(m_pContentLayout);
    if (!m_pContentLayout)
        return;
    pMainLayout->addLayout(m_pContentLayout, CONTENT_STRETCH);
    auto* pButtonLayout = new QHBoxLayout();
    MD_CHECK_PTR(pButtonLayout);
    if (!pButtonLayout)
        return;
    pMainLayout->addLayout(pButtonLayout, BUTTON_ROW_STRETCH);
}

void CMDPopup::mousePressEvent(QMouseEvent* pEvent)
{
    QWidget::mousePressEvent(pEvent);
    // The signal follows the base handling, whatever that did with the event.
    emit onMousePressed();
}

void CMDPopup::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QWidget::mouseReleaseEvent(pEvent);
    emit onMouseReleased();
}

} // namespace Orvik
