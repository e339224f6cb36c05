#include "pages/cpage.h"

#include "core/checkptr.h"

#include <QVBoxLayout>

namespace Orvik {

CPage::CPage(QWidget* parent)
    : QWidget(parent)
{
    static const int referenceTypeId =
        qRegisterMetaType<CPageReference>("Orvik::CPage::CPageReference");
    Q_UNUSED(referenceTypeId);
    auto* pLayout = new QVBoxLayout(this);
    MD_CHECK_PTR(pLayout);
    if (!pLayout)
        return;
    pLayout->setContentsMargins(0, 0, 0, 0);

    // An invisible child takes the keyboard focus when the page is built, so that no input
    // field of the page starts out focused.
    auto* pFocusHolder = new QWidget(this);
    MD_CHECK_PTR(pFocusHolder);
    if (!pFocusHolder)
        return;
    pFocusHolder->setMaximumSize(0, 0);
    pFocusHolder->setAutoFillBackground(false);
    pFocusHolder->setFocusPolicy(Qt::StrongFocus);
    pLayout->addWidget(pFocusHolder);
    pFocusHolder->setFocus(Qt::OtherFocusReason);
}

QVBoxLayout* CPage::pageLayout() const
{
    return qobject_cast<QVBoxLayout*>(layout());
}

QPixmap CPage::titleIcon() const
{
    return QPixmap();
}

bool CPage::hasBackAction() const
{
    return false;
}

bool CPage::isPopup() const
{
    return false;
}

void CPage::onBackAction()
{
}

bool CPage::isFullScreenAllowed() const
{
    return false;
}

} // namespace Orvik
