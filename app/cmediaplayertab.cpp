/*
 * Builds the media player tab, with a media player page as the first page of its stack.
 */
#include "app/cmediaplayertab.h"

#include "core/checkptr.h"
#include "pages/cmediaplayerpage.h"

namespace Orvik {

CMediaPlayerTab::CMediaPlayerTab(QWidget* parent)
    : CTab(parent)
{
    auto* pFirstPage = new CMediaPlayerPage(this);
    MD_CHECK_PTR(pFirstPage);
    showPage(pFirstPage);
}

} // namespace Orvik
