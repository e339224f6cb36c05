/*
 * Answers position requests from a cache, from an address lookup over HTTP, or from the GPS
 * daemon, and delivers each answer through a posted event. Each new connection to onLocation()
 * calls requestLocation(), which gives back a fresh cached position or else starts the HTTP
 * request and the request timer. A failed lookup starts the GPS control, whose fixes open a short
 * window. Every path ends in postLocationEvent(), whose delivery stops all sources and emits
 * onLocation() to every receiver at once.
 */
#include "location/clocationengine.h"

#include "core/checkptr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>

#include <cmath>

namespace Orvik {

namespace {

const int REQUEST_TIMEOUT_MS = 300000;
const int FIX_WINDOW_MS = 10000;
// How long a position stays good, in seconds.
const qint64 MAX_LOCATION_AGE = 1800;
// The location methods the GPS control is asked to prefer when init() sets it up.
const gint GPS_METHODS = LOCATION_METHOD_AGNSS | LOCATION_METHOD_ACWP;

const char ERROR_VERBOSE[] = "error-verbose";
const char GPSD_STOPPED[] = "gpsd-stopped";
const char CHANGED[] = "changed";
const char PREFERRED_METHOD[] = "preferred-method";
const char PREFERRED_INTERVAL[] = "preferred-interval";

const CLocation NO_LOCATION;

// A fix counts only when the device reports the fix status, a mode other than no fix or not seen,
// and a set latitude and longitude.
bool hasUsableFix(const LocationGPSDevice* pDevice)
{
    if (!pDevice || !pDevice->fix || pDevice->status != LOCATION_GPS_DEVICE_STATUS_FIX)
        return false;
    const LocationGPSDeviceFix& fix = *pDevice->fix;
    return fix.mode != LOCATION_GPS_DEVICE_MODE_NO_FIX
        && fix.mode != LOCATION_GPS_DEVICE_MODE_NOT_SEEN
        && (fix.fields & LOCATION_GPS_DEVICE_LATLONG_SET);
}

} // namespace

CLocationEngine::LocationEvent::LocationEvent(const CLocation& location)
    : QEvent(TYPE)
    , m_location(location)
{
}

CLocationEngine::CLocationEngine()
    : m_clock(&QDateTime::currentDateTimeUtc)
{
    m_timeoutTimer.setSingleShot(true);
    m_timeoutTimer.setInterval(REQUEST_TIMEOUT_MS);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &CLocationEngine::onTimeout);
    m_locationTimer.setSingleShot(true);
    m_locationTimer.setInterval(FIX_WINDOW_MS);
    connect(&m_locationTimer, &QTimer::timeout, this, &CLocationEngine::onLocationTimeout);
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CLocationEngine::onRequestStateChanged);
}

void CLocationEngine::setClock(const Clock& clock)
{
    m_clock = clock;
}

void CLocationEngine::setTimeouts(int requestMs, int fixMs)
{
    m_timeoutTimer.setInterval(requestMs);
    m_locationTimer.setInterval(fixMs);
}

void CLocationEngine::connectNotify(const QMetaMethod& signal)
{
    // Only connections to onLocation() count, and each one calls requestLocation().
    if (signal != QMetaMethod::fromSignal(&CLocationEngine::onLocation))
        return;
    ++m_receiverCount;
    requestLocation();
}

void CLocationEngine::disconnectNotify(const QMetaMethod& signal)
{
    if (signal != QMetaMethod::fromSignal(&CLocationEngine::onLocation) || m_receiverCount == 0)
        return;
    // Qt calls this under its own lock while a receiver is being destroyed, where stopping (which
    // disconnects the exchange) could deadlock: the engine stops from the event loop instead,
    // unless somebody has asked again meanwhile.
    if (--m_receiverCount == 0)
        QMetaObject::invokeMethod(this, &CLocationEngine::stopWhenUnwanted, Qt::QueuedConnection);
}

void CLocationEngine::customEvent(QEvent* pEvent)
{
    if (pEvent->type() == LocationEvent::TYPE)
        onLocationInternal(static_cast<LocationEvent*>(pEvent)->location());
}

void CLocationEngine::destroySingleton()
{
    // Stopping first ends the timers, the HTTP request and the daemon; only then does deinit()
    // detach the handlers and release the library's objects.
    stop();
    deinit();
}

// The library's handlers only post events or call into the engine; none of them emits onLocation()
// itself, and a null pData is ignored.
void CLocationEngine::cbChanged(LocationGPSDevice* pDevice, void* pData)
{
    if (pData)
        static_cast<CLocationEngine*>(pData)->onDeviceChanged(pDevice);
}

void CLocationEngine::cbStop(LocationGPSDControl*, void* pData)
{
    qDebug("CLocationEngine::onStop");
    // A daemon that stops or reports an error ends the request with an invalid position.
    if (pData)
        static_cast<CLocationEngine*>(pData)->postLocationEvent(NO_LOCATION);
}

void CLocationEngine::cbError(LocationGPSDControl*, LocationGPSDControlError error, void* pData)
{
    qDebug("CLocationEngine::onError: %d", int(error));
    if (pData)
        static_cast<CLocationEngine*>(pData)->postLocationEvent(NO_LOCATION);
}

void CLocationEngine::onTimeout()
{
    qDebug("CLocationEngine::onTimeout");
    postLocationEvent(NO_LOCATION);
}

// The best fix of the window that began with the first fresh one.
void CLocationEngine::onLocationTimeout()
{
    postLocationEvent(m_lastLocation);
}

void CLocationEngine::onRequestStateChanged()
{
    if (m_request.getState() != CHttpTransaction::STATE_DONE)
        return;
    const CSearchLocationByIpHttpResponse* pResponse = m_request.getResponse();
    // A good answer is cached with the current time, so requests within the next 1800 s get it
    // again.
    if (m_request.getError() == CHttpTransaction::ERR_NOERROR && pResponse) {
        m_lastTime = now();
        m_lastLocation = CLocation(pResponse->getLatitude(), pResponse->getLongitude());
        postLocationEvent(m_lastLocation);
        return;
    }
    qDebug("CLocationEngine::onRequestStateChanged: invalid response");
    // A failed lookup falls back on GPS, while the request timer keeps running, so a GPS that
    // finds nothing still ends in a time-out.
    location_gpsd_control_start(m_pControl);
}

void CLocationEngine::init()
{
    // When either library object cannot be made, everything is released and the engine stays
    // uninitialised, so the next request tries again.
    if (m_initialized)
        return;
    m_pControl = location_gpsd_control_get_default();
    MD_CHECK_PTR(m_pControl);
    if (!m_pControl)
        return;
    m_pDevice = static_cast<LocationGPSDevice*>(g_object_new(LOCATION_TYPE_GPS_DEVICE, nullptr));
    MD_CHECK_PTR(m_pDevice);
    if (!m_pDevice) {
        g_object_unref(m_pControl);
        m_pControl = nullptr;
        return;
    }
    g_object_set(m_pControl, PREFERRED_METHOD, GPS_METHODS, PREFERRED_INTERVAL,
                 gint(LOCATION_INTERVAL_DEFAULT), nullptr);
    g_signal_connect(m_pControl, ERROR_VERBOSE, G_CALLBACK(cbError), this);
    g_signal_connect(m_pControl, GPSD_STOPPED, G_CALLBACK(cbStop), this);
    g_signal_connect(m_pDevice, CHANGED, G_CALLBACK(cbChanged), this);
    m_initialized = true;
}

void CLocationEngine::deinit()
{
    if (!m_initialized)
        return;
    // The handlers are removed before the objects are released, so no callback reaches the engine
    // after deinit().
    g_signal_handlers_disconnect_by_func(m_pControl, reinterpret_cast<gpointer>(cbError), this);
    g_signal_handlers_disconnect_by_func(m_pControl, reinterpret_cast<gpointer>(cbStop), this);
    g_signal_handlers_disconnect_by_func(m_pDevice, reinterpret_cast<gpointer>(cbChanged), this);
    g_object_unref(m_pControl);
    g_object_unref(m_pDevice);
    m_pControl = nullptr;
    m_pDevice = nullptr;
    m_initialized = false;
}

void CLocationEngine::requestLocation()
{
    qDebug("CLocationEngine::requestLocation: Requesting...");
    init();
    if (!m_initialized) {
        qDebug("CLocationEngine::requestLocation: Failed to initialize location module");
        postLocationEvent(NO_LOCATION);
        return;
    }
    if (hasRecentLocation()) {
        postLocationEvent(m_lastLocation);
        return;
    }
    // Later requests wait for the delivery of the one that runs.
    if (m_requesting)
        return;
    m_requesting = true;
    m_timeoutTimer.start();
    m_request.start();
}

bool CLocationEngine::hasRecentLocation() const
{
    // Example: a position saved at 1000 s is still recent at 2800 s (1800 ≤ 1800) and old at 2801
    // s. The time is read only while the position is valid.
    return m_lastLocation.isValid()
        && now().toSecsSinceEpoch() - m_lastTime.toSecsSinceEpoch() <= MAX_LOCATION_AGE;
}

void CLocationEngine::onDeviceChanged(LocationGPSDevice* pDevice)
{
    if (!hasUsableFix(pDevice))
        return;
    // A stale fix clears the device's last known fix and restarts the daemon, which then waits for
    // a new fix.
    if (isStale(*pDevice->fix)) {
        location_gps_device_reset_last_known(pDevice);
        location_gpsd_control_start(m_pControl);
        return;
    }
    m_lastTime = now();
    m_lastLocation = CLocation(pDevice->fix->latitude, pDevice->fix->longitude);
    // Only the first fresh fix starts the timer; later fixes replace the position without
    // extending the window, so the window ends one fix interval (10 s by default) after the first
    // fix.
    if (!m_locationTimer.isActive())
        m_locationTimer.start();
}

// A fix older than a good position may be, by its own time; one of unknown time (0) is fresh.
// The time is compared as a real number, so that no value the platform sends can overflow.
bool CLocationEngine::isStale(const LocationGPSDeviceFix& fix) const
{
    // Example: at 10000 s, a fix timed 8000.7 is cut to 8000 and is stale (2000 > 1800); a fix
    // timed 8500 is not.
    const double fixTime = std::trunc(fix.time);
    return fixTime != 0 && double(now().toSecsSinceEpoch()) - fixTime > double(MAX_LOCATION_AGE);
}

void CLocationEngine::postLocationEvent(const CLocation& location)
{
    // The event loop delivers the event later, then owns and deletes it; each posted event leads
    // to one onLocation().
    auto* pEvent = new LocationEvent(location);
    MD_CHECK_PTR(pEvent);
    if (pEvent)
        QCoreApplication::postEvent(this, pEvent);
}

void CLocationEngine::onLocationInternal(const CLocation& location)
{
    if (location.isValid())
        qDebug().nospace().noquote() << "CLocationEngine::onLocationInternal: "
                                     << location.latitude() << ", " << location.longitude();
    else
        qDebug("CLocationEngine::onLocationInternal: invalid location");
    // Stopping before the emit clears m_requesting, so a receiver that connects again while
    // handling the signal starts a new request.
    stop();
    emit onLocation(CLocation(location));
}

void CLocationEngine::stop()
{
    // Does nothing before init(); the cached position and its time are kept for later requests.
    if (!m_initialized)
        return;
    m_requesting = false;
    m_timeoutTimer.stop();
    m_locationTimer.stop();
    m_request.cancel();
    location_gpsd_control_stop(m_pControl);
}

void CLocationEngine::stopWhenUnwanted()
{
    // A receiver that connected after this call was queued keeps the engine running.
    if (m_receiverCount == 0)
        stop();
}

QDateTime CLocationEngine::now() const
{
    return m_clock();
}

} // namespace Orvik
