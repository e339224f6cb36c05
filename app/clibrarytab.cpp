/*
 * Builds the library tab and shows its menu page as the first page.
 */
#include "app/clibrarytab.h"

#include "core/checkptr.h"
#include "pages/clibrarymenupage.h"

namespace Orvik {

CLibraryTab::CLibraryTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CLibraryMenuPage(this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
