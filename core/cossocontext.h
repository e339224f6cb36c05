#ifndef ORVIK_COSSOCONTEXT_H
#define ORVIK_COSSOCONTEXT_H

#include "core/csingleton.h"
#include "platform/libosso.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Orvik {

// The program's one registration with the platform's application context: it brings D-Bus calls
// to the application (above all "launch") and display state changes, opens links in the platform
// browser and raises the application. Every operation does nothing without a context.
class COssoContext : public CSingleton<COssoContext>
{
    Q_OBJECT
    friend class CSingleton<COssoContext>;

public:
    struct OssoEvent
    {
        QString interface;
        QString method;
        QList<QVariant> args;
    };

    enum DisplayState
    {
        OSSO_DISPLAY_ON = ::OSSO_DISPLAY_ON,
        OSSO_DISPLAY_OFF = ::OSSO_DISPLAY_OFF,
        OSSO_DISPLAY_DIMMED = ::OSSO_DISPLAY_DIMMED
    };

    void openUrl(const QString& url);
    void bringToTop();

    static int callback(const char* interface, const char* method, GArray* arguments, void* data,
                        osso_rpc_t* retval);
    static void displayStateCallback(osso_display_state_t state, void* data);

signals:
    void onOssoEvent(const COssoContext::OssoEvent& event);
    void onOssoDisplayEvent(COssoContext::DisplayState state);

protected:
    void destroySingleton() override;

private:
    COssoContext();
    static QVariant toVariant(const osso_rpc_t& argument);
    static unsigned int toUnsigned(double value);

    osso_context_t* m_pContext = nullptr;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::COssoContext::OssoEvent)
Q_DECLARE_METATYPE(Orvik::COssoContext::DisplayState)

#endif
