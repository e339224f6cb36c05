#include "app/clibrarytab.h"

#include "core/checkptr.h"
#include "pages/cplaceholderpage.h"

namespace Orvik {

CLibraryTab::CLibraryTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CPlaceholderPage(tr("Library"), this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
