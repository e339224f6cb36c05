#ifndef ORVIK_TEST_FAKEBROWSER_H
#define ORVIK_TEST_FAKEBROWSER_H

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStringList>

namespace Orvik::Test {

// The platform browser's service on a session-bus connection of its own: it records the address
// of every window it is asked to open, whatever its kind, and answers each call.
class FakeBrowser : public QDBusVirtualObject
{
public:
    FakeBrowser();
    ~FakeBrowser() override;

    // Takes the browser's name on the bus; false when it is taken or there is no bus.
    bool start();
    const QStringList& openedUrls() const { return m_openedUrls; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection m_connection;
    QStringList m_openedUrls;
};

} // namespace Orvik::Test

#endif
