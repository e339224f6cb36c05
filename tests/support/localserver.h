#ifndef ORVIK_TEST_LOCALSERVER_H
#define ORVIK_TEST_LOCALSERVER_H

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Orvik::Test {

// The local services program, started on a free port of 127.0.0.1 for the length of a test.
class LocalServer
{
public:
    ~LocalServer();

    // Starts it with these further arguments and waits for the line that names its port.
    bool start(const QStringList& arguments = {});
    // Ends it with SIGTERM; true when it ended cleanly (exit code 0, so the sanitisers found no
    // fault either).
    bool stop();

    // "127.0.0.1:PORT".
    const QString& hostAndPort() const { return m_hostAndPort; }
    // "http://127.0.0.1:PORT".
    QString base() const { return QStringLiteral("http://") + m_hostAndPort; }
    int port() const;
    qint64 processId() const { return m_process.processId(); }

    // The program's file.
    static QString program();
    // Where the server serves "/media/" from.
    static QString mediaFolder();
    // Where the radio stations' songs lie (CMediaPaths::stationSong).
    static QString audioFolder();

private:
    QProcess m_process;
    QString m_hostAndPort;
};

} // namespace Orvik::Test

#endif
