/*
 * Builds the community tab and shows its menu page as the first page.
 */
#include "app/ccommunitytab.h"

#include "core/checkptr.h"
#include "pages/ccommunitymenupage.h"

namespace Orvik {

CCommunityTab::CCommunityTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CCommunityMenuPage(this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
