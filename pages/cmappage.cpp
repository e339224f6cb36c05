#include "pages/cmappage.h"

#include "core/checkptr.h"
#include "core/curldispatcher.h"
#include "core/scriptstring.h"
#include "mediaplayer/cscripteventbridge.h"
#include "protocol/cservicehosts.h"
#include "protocol/usableposition.h"
#include "transport/chttptransaction.h"
#include "ui/cmdwebview.h"
#include "ui/cpageaddress.h"

#include <QFile>
#include <QLocale>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>

#include <cmath>

namespace Orvik {

namespace {

const char EVENT_SCHEME[] = "mdmap";
const char MAP_RESOURCE[] = ":/res_app/html/map.html";
const char LISTENER_NAME[] = "jsEventsListener";

const char EVENT_LOAD[] = "onload";
const char EVENT_MOVE_END[] = "onmoveend";
const char EVENT_ZOOM_END[] = "onzoomend";
const char EVENT_INFO_WINDOW_OPEN[] = "oninfowindowopen";
const char EVENT_VIDEO_SEARCH[] = "onvideosearchbtnclick";
const char EVENT_WORLD_VIEW[] = "onworldviewbtnclick";

const int SEARCH_DELAY_MS = 3000;
const int LOAD_DELAY_MS = 100;
const int MAX_MARKERS = 50;
const int MIN_RADIUS_MILES = 10;
// Round the earth: the world view finds a song's plays everywhere.
const int WORLD_RADIUS_MILES = 24859;
const int WORLD_VIEW_ZOOM = 1;
const int COORDINATE_DIGITS = 6;

// Six significant digits with "." as decimal point, as a script number.
QString coordinateText(double degrees)
{
    return QLocale::c().toString(degrees, 'g', COORDINATE_DIGITS);
}

// The page writes numbers with "."; false when the value is missing or no number.
bool readCoordinate(const QUrl& url, const char* key, double* pDegrees)
{
    bool ok = false;
    *pDegrees = QLocale::c().toDouble(CUrlDispatcher::queryValue(url, QLatin1String(key)), &ok);
    return ok;
}

// The info window loads the listener's picture from the web or from the program's resources
// only; any other address shows the default picture, which the page puts in place of an empty
// address. Inline content is the page's own, and a service's answer writes none into it.
QString pictureAddress(const QString& thumbnail)
{
    const CPageAddress::Source source = CPageAddress::sourceOf(QUrl(thumbnail));
    return source == CPageAddress::WEB || source == CPageAddress::RESOURCE ? thumbnail : QString();
}

} // namespace

CMapPage::CMapPage(QWidget* parent)
    : CPage(parent)
    , m_title(tr("Map"))
{
    m_pWebView = new CMDWebView(this);
    MD_CHECK_PTR(m_pWebView);
    if (!m_pWebView)
        return;
    m_pBridge = new CScriptEventBridge([this](const QString& event) { onJSEvent(event); }, this);
    MD_CHECK_PTR(m_pBridge);
    if (!m_pBridge)
        return;
    QWebFrame* pFrame = m_pWebView->page()->mainFrame();
    pFrame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    pFrame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    m_pWebView->page()->setLinkDelegationPolicy(QWebPage::DelegateExternalLinks);

    connect(pFrame, &QWebFrame::javaScriptWindowObjectCleared, this,
            &CMapPage::onJavaScriptWindowObjectCleared);
    connect(m_pWebView, &QWebView::loadFinished, this, &CMapPage::onLoadFinished);
    connect(m_pWebView, &QWebView::loadStarted, this, &CMapPage::onLoadStarted);
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(SEARCH_DELAY_MS);
    connect(&m_searchTimer, &QTimer::timeout, this, &CMapPage::onTimer);
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(LOAD_DELAY_MS);
    connect(&m_loadTimer, &QTimer::timeout, this, &CMapPage::loadMap);
    connect(&m_netConnection, &CNetConnection::onRequestComplete, this, &CMapPage::loadMap);
    connect(&m_request, &CHttpTransaction::stateChanged, this, &CMapPage::requestStateChanged);

    pageLayout()->addWidget(m_pWebView);
}

// The web view goes after this page: an unfinished load ends and the page's script may still
// report (its unload) while it goes. By then nobody listens.
CMapPage::~CMapPage()
{
    if (m_pWebView) {
        m_pWebView->disconnect(this);
        m_pWebView->page()->mainFrame()->disconnect(this);
    }
    delete m_pBridge;
    m_pBridge = nullptr;
}

CMapPage* CMapPage::createAt(double latitude, double longitude, QWidget* parent)
{
    auto* pPage = new CMapPage(parent);
    MD_CHECK_PTR(pPage);
    if (pPage)
        pPage->setCenter(latitude, longitude);
    return pPage;
}

void CMapPage::setCenter(double latitude, double longitude)
{
    m_latitude = latitude;
    m_longitude = longitude;
    m_worldView = false;
    m_netConnection.cancel();
    m_request.cancel();
    m_searchTimer.stop();
    m_loadTimer.start();
}

QString CMapPage::title() const
{
    return m_title;
}

void CMapPage::resizeEvent(QResizeEvent* pEvent)
{
    CPage::resizeEvent(pEvent);
    setSize();
}

void CMapPage::loadMap()
{
    if (!m_pWebView)
        return;
    bool wait = false;
    m_netConnection.request(&wait);
    if (wait)
        return;
    const QString html = mapHtml();
    if (html.isEmpty()) {
        qWarning("CMapPage::loadMap: the map page resource is not valid");
        return;
    }
    m_loading = true;
    m_pWebView->setHtml(html, QUrl(QStringLiteral("qrc:/")));
}

// The map script comes from the lyrics service's host. The map fills the web view.
QString CMapPage::mapHtml() const
{
    QFile resource{QString::fromLatin1(MAP_RESOURCE)};
    if (!resource.open(QIODevice::ReadOnly))
        return QString();
    QString html = QString::fromUtf8(resource.readAll());
    html.replace(QLatin1String("%maphost%"), CServiceHosts::lyricsHost().toHtmlEscaped());
    html.replace(QLatin1String("%width%"), QString::number(m_pWebView->width()));
    html.replace(QLatin1String("%height%"), QString::number(m_pWebView->height()));
    html.replace(QLatin1String("%latitude%"), coordinateText(m_latitude));
    html.replace(QLatin1String("%longitude%"), coordinateText(m_longitude));
    return html;
}

void CMapPage::onJavaScriptWindowObjectCleared()
{
    if (m_pBridge)
        m_pBridge->expose(m_pWebView->page()->mainFrame(), QLatin1String(LISTENER_NAME));
}

void CMapPage::onLoadStarted()
{
    repaint();
}

void CMapPage::onLoadFinished(bool ok)
{
    m_loading = false;
    if (ok)
        m_searchTimer.start();
}

void CMapPage::onTimer()
{
    m_request.cancel();
    if (m_loading)
        return;
    if (m_worldView) {
        m_request.prepare(m_worldViewArtist, m_worldViewTitle, m_latitude, m_longitude,
                          WORLD_RADIUS_MILES, MAX_MARKERS);
    } else {
        m_request.prepare(m_latitude, m_longitude, qMax(MIN_RADIUS_MILES, getDistance()),
                          MAX_MARKERS);
    }
    m_request.start();
}

void CMapPage::requestStateChanged()
{
    if (m_request.getState() == CHttpTransaction::STATE_INPROGRESS) {
        m_title = tr("Map (Searching Melodara Users...)");
    } else {
        const CSearchMapMarkersHttpResponse* pResponse = m_request.getResponse();
        if (m_request.getState() == CHttpTransaction::STATE_DONE
            && m_request.getError() == CHttpTransaction::ERR_NOERROR && pResponse) {
            removeAllMarkers();
            // An answer longer than asked for draws no more than was asked for.
            const QList<CSearchMapMarkersHttpResponse::Item>& items = pResponse->getItems();
            for (int marker = 0; marker < qMin(items.size(), MAX_MARKERS); ++marker)
                createMarker(items.at(marker));
        }
        m_title = tr("Map");
    }
    emit updateTitle(this);
}

void CMapPage::onJSEvent(const QString& event)
{
    const QUrl url(event);
    if (url.scheme() != QLatin1String(EVENT_SCHEME))
        return;
    const QString name = url.host();
    if (name == QLatin1String(EVENT_MOVE_END) || name == QLatin1String(EVENT_ZOOM_END)) {
        restartSearch();
        readCenter(url);
        if (name == QLatin1String(EVENT_ZOOM_END)
            && CUrlDispatcher::queryValue(url, QStringLiteral("zoom")).toInt() != WORLD_VIEW_ZOOM)
            m_worldView = false;
    } else if (name == QLatin1String(EVENT_LOAD)) {
        restartSearch();
        setSize();
    } else if (name == QLatin1String(EVENT_VIDEO_SEARCH)) {
        CUrlDispatcher::getInstance()->dispatch(
            CUrlDispatcher::searchVideoUrl(CUrlDispatcher::queryValue(url, QStringLiteral("artist")),
                                           CUrlDispatcher::queryValue(url, QStringLiteral("title"))));
    } else if (name == QLatin1String(EVENT_WORLD_VIEW)) {
        m_worldViewArtist = CUrlDispatcher::queryValue(url, QStringLiteral("artist"));
        m_worldViewTitle = CUrlDispatcher::queryValue(url, QStringLiteral("title"));
        switchToWorldView();
    } else if (name == QLatin1String(EVENT_INFO_WINDOW_OPEN)) {
        m_request.cancel();
        m_searchTimer.stop();
    }
}

// Markers are asked for once the map has rested for the whole wait.
void CMapPage::restartSearch()
{
    m_request.cancel();
    m_searchTimer.stop();
    m_searchTimer.start();
}

// A place that is missing or off the map keeps the centre where it was.
void CMapPage::readCenter(const QUrl& url)
{
    double latitude = 0.0;
    double longitude = 0.0;
    if (!readCoordinate(url, "lat", &latitude) || !readCoordinate(url, "lng", &longitude)
        || !isUsablePosition(latitude, longitude))
        return;
    m_latitude = latitude;
    m_longitude = longitude;
}

QVariant CMapPage::runScript(const QString& script)
{
    if (!m_pWebView)
        return QVariant();
    return m_pWebView->page()->mainFrame()->evaluateJavaScript(script);
}

void CMapPage::removeAllMarkers()
{
    runScript(QStringLiteral("removeAllMarkers();"));
}

void CMapPage::createMarker(const CSearchMapMarkersHttpResponse::Item& item)
{
    runScript(QStringLiteral("createMarker(%1,%2,%3,%4,%5,%6);")
                  .arg(coordinateText(item.latitude), coordinateText(item.longitude),
                       scriptString(item.artist), scriptString(item.title),
                       scriptString(item.handle), scriptString(pictureAddress(item.thumbnail))));
}

// Nothing (no map yet) is 0; no search reaches further than round the earth.
int CMapPage::getDistance()
{
    bool ok = false;
    const double miles =
        runScript(QStringLiteral("getDistance(%1,%2);").arg(width()).arg(height())).toDouble(&ok);
    if (!ok || !std::isfinite(miles))
        return 0;
    return int(qBound(0.0, miles, double(WORLD_RADIUS_MILES)));
}

void CMapPage::switchToWorldView()
{
    if (!m_pWebView)
        return;
    runScript(QStringLiteral("switchToWorldView();"));
    m_worldView = true;
    removeAllMarkers();
    restartSearch();
}

// The page's layout has already given the web view its new size.
void CMapPage::setSize()
{
    if (!m_pWebView)
        return;
    const QSize viewSize = m_pWebView->size();
    runScript(QStringLiteral("setSize(%1,%2);").arg(viewSize.width()).arg(viewSize.height()));
    m_pWebView->page()->setViewportSize(QSize(0, 0));
    m_pWebView->page()->setViewportSize(viewSize);
}

} // namespace Orvik
