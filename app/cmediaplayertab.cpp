#include "app/cmediaplayertab.h"

#include "core/checkptr.h"
#include "pages/cplaceholderpage.h"

namespace Orvik {

CMediaPlayerTab::CMediaPlayerTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CPlaceholderPage(tr("Media Player"), this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
