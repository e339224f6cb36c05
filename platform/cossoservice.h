#ifndef ORVIK_COSSOSERVICE_H
#define ORVIK_COSSOSERVICE_H

#include "platform/libosso.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QUrl>
#include <QVariantList>

#include <functional>

namespace Orvik {

// What stands behind an osso_context_t: the application's service name and object on the session
// bus, the callbacks it feeds, and its outgoing calls (see docs/platform.md).
class COssoService : public QDBusVirtualObject
{
    Q_OBJECT
    friend class COssoTestDriver;

public:
    // Null without a session bus or when another connection owns the name.
    static COssoService* create(const QString& serviceName);
    ~COssoService() override;

    void setRpcCallback(osso_rpc_cb_f* pCallback, void* pData);
    void setDisplayCallback(osso_display_event_cb_f* pCallback, void* pData);
    void callBrowser(const QString& method, const QVariantList& arguments);
    void raiseApplication();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private slots:
    void onDisplaySignal(const QString& state);

private:
    explicit COssoService(const QString& serviceName);
    bool registerOnBus();
    void deliverCall(const QDBusMessage& message);
    void deliverDisplayState(osso_display_state_t state);
    static void openInDesktopBrowser(const QString& address);

    QDBusConnection m_connection;
    QString m_serviceName;
    QString m_objectPath;
    bool m_ownsName = false;
    bool m_ownsObject = false;
    osso_rpc_cb_f* m_pRpcCallback = nullptr;
    void* m_pRpcData = nullptr;
    osso_display_event_cb_f* m_pDisplayCallback = nullptr;
    void* m_pDisplayData = nullptr;

    static QList<COssoService*> s_liveServices;
    static std::function<void(const QUrl&)> s_browserFallback;
    static int s_topCount;
};

} // namespace Orvik

#endif
