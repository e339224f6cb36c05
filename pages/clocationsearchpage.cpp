#include "pages/clocationsearchpage.h"

#include "core/checkptr.h"
#include "pages/cmappage.h"

namespace Orvik {

namespace {

const int MINIMUM_DISPLAY_MS = 3000;

} // namespace

CLocationSearchPage::CLocationSearchPage(QWidget* parent)
    : CTextPopupPage(tr("Please wait while your location is determined.\n"
                        "It may take up to 5 minutes.\n"
                        "Click here to cancel."),
                     parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(MINIMUM_DISPLAY_MS);
    m_timer.start();
    m_provider.start();
    qRegisterMetaType<CLocation>("CLocation");
    // Queued: the reaction may delete this page and its provider, which must not happen inside
    // their own signals.
    connect(&m_provider, &CLocationProvider::onLocation, this, &CLocationSearchPage::onLocation,
            Qt::QueuedConnection);
    connect(&m_timer, &QTimer::timeout, this, &CLocationSearchPage::onTimeout,
            Qt::QueuedConnection);
}

void CLocationSearchPage::onLocation(const CLocation& location)
{
    m_location = location;
    m_provider.disconnect();
    if (!m_timer.isActive())
        finish();
}

// Only a position or the user's tap ends the wait.
void CLocationSearchPage::onTimeout()
{
    if (m_location)
        finish();
}

// The popup leaves the stack first, so that what follows is pushed on the page below it. A
// position and the end of the minimum time may both be queued in one turn of the event loop; the
// later of them finds the page finished and does nothing.
void CLocationSearchPage::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    emit closePage(false);
    CPage* pNext = nullptr;
    if (m_location->isValid())
        pNext = CMapPage::createAt(m_location->latitude(), m_location->longitude(), nullptr);
    if (!pNext) {
        pNext = new CTextPopupPage(tr("Unable to determine your location"));
        MD_CHECK_PTR(pNext);
    }
    if (pNext)
        emit showPage(pNext);
    deleteLater();
}

} // namespace Orvik
