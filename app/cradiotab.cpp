#include "app/cradiotab.h"

#include "core/checkptr.h"
#include "pages/cplaceholderpage.h"

namespace Orvik {

CRadioTab::CRadioTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CPlaceholderPage(tr("Radio"), this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
