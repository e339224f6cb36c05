/*
 * Builds the library tab's menu page: a list whose rows open the artists, albums or songs pages,
 * and a bar that starts and follows a library scan by the shared media grabber. The grabber's
 * start and end signals swap the Refresh button for the progress bar and the Stop button and back
 * again, and its status signal moves the bar. These signals are connected only once every widget
 * has been built, which the slots rely on when they use the widgets without checks.
 */
#include "pages/clibrarymenupage.h"

#include "core/checkptr.h"
#include "library/cmediagrabber.h"
#include "pages/clibraryalbumspage.h"
#include "pages/clibraryartistspage.h"
#include "pages/clibrarysongspage.h"
#include "pages/cmenulistwidget.h"
#include "ui/cmdprogressbar.h"
#include "ui/cmdpushbutton.h"
#include "ui/cmdwidget.h"

#include <QHBoxLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace Orvik {

namespace {

const int FULL_PERCENT = 100;
// The bar moves only by steps of at least this many points.
const int SMALLEST_SHOWN_STEP = 5;
// A started scan shows a sliver of progress at once.
const int FIRST_PERCENT = 1;

} // namespace

CLibraryMenuPage::CLibraryMenuPage(QWidget* parent)
    : CPage(parent)
{
    // If any widget fails, the page stays as built so far and never listens to the grabber.
    if (!createList() || !createButtonBar())
        return;
    CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
    connect(pGrabber, &CMediaGrabber::onGrabStarted, this, &CLibraryMenuPage::onGrabStarted);
    connect(pGrabber, &CMediaGrabber::onGrabComplete, this, &CLibraryMenuPage::onGrabComplete);
    connect(pGrabber, &CMediaGrabber::onGrabStatus, this, &CLibraryMenuPage::onGrabStatus);
}

QStringList CLibraryMenuPage::scanRoots()
{
    return {QStandardPaths::writableLocation(QStandardPaths::MusicLocation),
            QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
            QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
            QStringLiteral("/media/mmc1"), QStringLiteral("/media/mmc2")};
}

QString CLibraryMenuPage::title() const
{
    return tr("Library");
}

bool CLibraryMenuPage::createList()
{
    m_pList = new CMenuListWidget({tr("Artists"), tr("Albums"), tr("Songs")}, this);
    MD_CHECK_PTR(m_pList);
    if (!m_pList)
        return false;
    connect(m_pList, &QListWidget::itemClicked, this, &CLibraryMenuPage::itemClicked);
    pageLayout()->addWidget(m_pList);
    return true;
}

// Below the list: the progress bar on the left, the Refresh or Stop button on the right.
bool CLibraryMenuPage::createButtonBar()
{
    auto* pBar = new CMDWidget(this);
    MD_CHECK_PTR(pBar);
    if (!pBar)
        return false;
    auto* pBarLayout = new QHBoxLayout(pBar);
    MD_CHECK_PTR(pBarLayout);
    if (!pBarLayout)
        return false;
    m_pRefresh = new CMDPushButton(tr("Refresh library"), this);
    MD_CHECK_PTR(m_pRefresh);
    if (!m_pRefresh)
        return false;
    connect(m_pRefresh, &CMDPushButton::clicked, this, &CLibraryMenuPage::onRefreshClick);
    m_pStop = new CMDPushButton(tr("Stop"), this);
    MD_CHECK_PTR(m_pStop);
    if (!m_pStop)
        return false;
    // Stop and the progress bar stay hidden until the grabber reports a started scan.
    m_pStop->hide();
    connect(m_pStop, &CMDPushButton::clicked, this, &CLibraryMenuPage::onStopClick);
    m_pProgress = new CMDProgressBar(this);
    MD_CHECK_PTR(m_pProgress);
    if (!m_pProgress)
        return false;
    m_pProgress->setOrientation(Qt::Horizontal);
    m_pProgress->hide();
    m_pProgress->setTextVisible(false);

    // The progress bar takes the spare width; Refresh and Stop share the right end, with one of
    // them visible at a time.
    pBarLayout->addWidget(m_pProgress, 1, Qt::AlignVCenter);
    pBarLayout->addStretch();
    pBarLayout->addWidget(m_pRefresh, 0, Qt::AlignVCenter);
    pBarLayout->addWidget(m_pStop, 0, Qt::AlignVCenter);
    pageLayout()->addWidget(pBar);
    return true;
}

void CLibraryMenuPage::itemClicked(QListWidgetItem* pItem)
{
    if (!pItem || !m_pList)
        return;
    // An unknown row gives no page, and nothing is shown.
    CPage* pPage = createEntryPage(m_pList->row(pItem));
    if (pPage)
        emit showPage(pPage);
}

CPage* CLibraryMenuPage::createEntryPage(int row)
{
    CPage* pPage = nullptr;
    switch (row) {
    case ENTRY_ARTISTS:
        pPage = new CLibraryArtistsPage(this);
        break;
    case ENTRY_ALBUMS:
        pPage = new CLibraryAlbumsPage(this);
        break;
    case ENTRY_SONGS:
        pPage = new CLibrarySongsPage(this);
        break;
    default:
        return nullptr;
    }
    MD_CHECK_PTR(pPage);
    return pPage;
}

// The scan runs inside this call, processing events as it goes; the page may be gone when it
// returns, so nothing follows it.
void CLibraryMenuPage::onRefreshClick()
{
    if (m_pProgress)
        m_pProgress->setValue(FIRST_PERCENT);
    CMediaGrabber::getInstance()->grab(scanRoots());
}

void CLibraryMenuPage::onStopClick()
{
    CMediaGrabber::getInstance()->stop();
}

void CLibraryMenuPage::onGrabStarted()
{
    showScanControls(true);
}

void CLibraryMenuPage::onGrabComplete()
{
    showScanControls(false);
}

void CLibraryMenuPage::showScanControls(bool scanning)
{
    // Reached only from grabber slots, which are connected after these widgets exist.
    m_pProgress->setVisible(scanning);
    m_pRefresh->setVisible(!scanning);
    m_pStop->setVisible(scanning);
}

// 64-bit, so that done x 100 cannot overflow however many files a scan finds.
void CLibraryMenuPage::onGrabStatus(int done, int total)
{
    // A total of zero gives 0 instead of a division by zero. With 37 done of 200, percent is 3700
    // / 200 = 18.
    const int percent = total > 0 ? int(qint64(done) * FULL_PERCENT / total) : 0;
    // Changes under five points are skipped: from 15, a value of 18 is not shown, but from 10 it
    // is. Starting at 1, the bar first moves at 6.
    if (qAbs(percent - m_pProgress->value()) >= SMALLEST_SHOWN_STEP)
        m_pProgress->setValue(percent);
}

} // namespace Orvik
