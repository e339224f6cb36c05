#ifndef ORVIK_CLOCATIONENGINE_H
#define ORVIK_CLOCATIONENGINE_H

#include "core/csingleton.h"
#include "location/clocation.h"
#include "platform/liblocation.h"
#include "protocol/csearchlocationbyiphttprequest.h"

#include <QDateTime>
#include <QEvent>
#include <QTimer>

#include <functional>

namespace Orvik {

// Finds the device's position on demand. Connecting to onLocation() is the request: a position
// found at most 1800 s ago is given again; otherwise the lyrics service is asked where the
// network address is, and GPS is tried when that answer is unusable. Every request ends with one
// onLocation(), valid or invalid, at the latest when the request time-out runs out. Results,
// failures included, always come from a LocationEvent that the engine posts to itself, never from
// inside a platform callback or the connecting call.
class CLocationEngine : public CSingleton<CLocationEngine>
{
    Q_OBJECT
    friend class CSingleton<CLocationEngine>;

public:
    // A result on its way to the engine's users; the event queue owns it.
    class LocationEvent : public QEvent
    {
    public:
        static constexpr QEvent::Type TYPE = static_cast<QEvent::Type>(QEvent::User + 1);

        explicit LocationEvent(const CLocation& location);

        const CLocation& location() const { return m_location; }

    private:
        CLocation m_location;
    };

    // Where "now" comes from: the system clock unless a test sets another.
    using Clock = std::function<QDateTime()>;
    void setClock(const Clock& clock);
    // The wait for any result of a request and the wait for better fixes after the first one, in
    // ms (300 s and 10 s); tests shorten them.
    void setTimeouts(int requestMs, int fixMs);

    // The location library's handlers; pData is the engine.
    static void cbChanged(LocationGPSDevice* pDevice, void* pData);
    static void cbStop(LocationGPSDControl* pControl, void* pData);
    static void cbError(LocationGPSDControl* pControl, LocationGPSDControlError error,
                        void* pData);

signals:
    void onLocation(const CLocation& location);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    void customEvent(QEvent* pEvent) override;
    void destroySingleton() override;

private slots:
    void onTimeout();
    void onLocationTimeout();
    void onRequestStateChanged();

private:
    CLocationEngine();

    void init();
    void deinit();
    void requestLocation();
    bool hasRecentLocation() const;
    void onDeviceChanged(LocationGPSDevice* pDevice);
    bool isStale(const LocationGPSDeviceFix& fix) const;
    void postLocationEvent(const CLocation& location);
    void onLocationInternal(const CLocation& location);
    void stop();
    void stopWhenUnwanted();
    QDateTime now() const;

    LocationGPSDControl* m_pControl = nullptr;
    LocationGPSDevice* m_pDevice = nullptr;
    CLocation m_lastLocation;
    bool m_initialized = false;
    bool m_requesting = false;
    QDateTime m_lastTime;
    QTimer m_timeoutTimer;
    QTimer m_locationTimer;
    CSearchLocationByIpHttpRequest m_request;
    // The receivers of onLocation(), counted here: disconnectNotify() may not ask Qt.
    int m_receiverCount = 0;
    Clock m_clock;
};

} // namespace Orvik

#endif
