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
    fitBoxToText(pBox);
    // Queued, so that the box has finished with the mouse release before the page, and the box
    // with it, is deleted.
    connect(pBox, &CMDPopup::onMouseReleased, this, &CTextPopupPage::onPopupMouseReleased,
            Qt::QueuedConnection);
}

// The box keeps its least width while the wrapped text fits its greatest height, and grows
// wider, up to its greatest width, as far as a longer text needs. Wrapping never makes a text
// taller in a wider box, so the narrowest width that fits is found by halving.
void CTextPopupPage::fitBoxToText(CMDPopup* pBox)
{
    int fits = pBox->maximumWidth();
    int tooNarrow = pBox->minimumWidth() - 1;
    while (fits - tooNarrow > 1) {
        const int width = (fits + tooNarrow) / 2;
        if (pBox->heightForWidth(width) <= pBox->maximumHeight())
            fits = width;
        else
            tooNarrow = width;
    }
    pBox->setMinimumWidth(fits);
}

void CTextPopupPage::onPopupMouseReleased()
{
    emit closePage(true);
}

} // namespace Orvik
