/*
 * Applies the policy: installs the media pipeline gate and the page's network access, then stops
 * local content from reading file addresses.
 */
#include "ui/cwebpagepolicy.h"

#include "mediaplayer/cmediapipelinegate.h"
#include "ui/cwebnetworkaccess.h"

#include <QWebPage>
#include <QWebSettings>

namespace Orvik {

void CWebPagePolicy::apply(QWebPage* pPage)
{
    CMediaPipelineGate::install();
    CWebNetworkAccess::install(pPage);
    pPage->settings()->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
}

} // namespace Orvik
