/*
 * Builds the radio tab, with the radio menu page as the first page of its stack.
 */
#include "app/cradiotab.h"

#include "core/checkptr.h"
#include "pages/cradiomenupage.h"

namespace Orvik {

CRadioTab::CRadioTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CRadioMenuPage(this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
