#ifndef ORVIK_CNETCONNECTION_H
#define ORVIK_CNETCONNECTION_H

#include <QObject>

namespace Orvik {

// One user's wait for the internet connection. A user about to go on line calls request(); when
// told to wait, it resumes on onRequestComplete(), successful or not, and asks again. A failed
// attempt is remembered until cancel(): meanwhile the handle answers not to wait, so that the
// user goes on and meets the failure in its own work.
class CNetConnection : public QObject
{
    Q_OBJECT

public:
    explicit CNetConnection(QObject* parent = nullptr);

    void request(bool* pWait);
    void cancel();

signals:
    void onRequestComplete();

private slots:
    void onConnectionStateChanged();

private:
    void stopWaiting();

    bool m_failed = false;
    QMetaObject::Connection m_waitConnection;
};

} // namespace Orvik

#endif
