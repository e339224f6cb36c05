#include "pages/ctextpopuppage.h"

#include "ui/cmdlabel.h"

namespace Orvik {

CTextPopupPage::CTextPopupPage(const QString& text, QWidget* pParent)
    : CPopupPage<CMDPopup>(pParent)
{
    CMDPopup* pBox = popup();
    if (!pBox || !pBox->contentLayout())
        return;
    auto* pLabel = new CMDLabel(this);
    MD_CHECK_PTR(pLabel);
    if (!pLabel)
        return;
    pLabel->setWordWrap(true);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setText(text);
    pBox->contentLayout()->addWidget(pLabel);
    // Queued, so that the box has finished with the mouse release before the page, and the box
    // with it, is deleted.
    connect(pBox, &CMDPopup::onMouseReleased, this, &CTextPopupPage::onPopupMouseReleased,
            Qt::QueuedConnection);
}

void CTextPopupPage::onPopupMouseReleased()
{
    emit closePage(true);
}

} // namespace Orvik
