#include "app/ccommunitytab.h"

#include "core/checkptr.h"
#include "pages/cplaceholderpage.h"

namespace Orvik {

CCommunityTab::CCommunityTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CPlaceholderPage(tr("Community"), this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
