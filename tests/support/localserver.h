#ifndef ORVIK_TEST_LOCALSERVER_H
#define ORVIK_TEST_LOCALSERVER_H

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Orvik::Test {

// The local services program, started on a free port of 127.0.0.1 for the length of a test or a
// benchmark.
class LocalServer
{
public:
    // A sanitised server loads its catalogue in a few seconds.
    static constexpr int START_TIMEOUT_MS = 60000;

    // The program of this build unless another is named; start() waits that long for its port.
    explicit LocalServer(const QString& programPath = program(),
                         int startTimeoutMs = START_TIMEOUT_MS);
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
    // A number of its /proc status (see processStatus).
    qint64 status(const char* field) const;

    // The program's file.
    static QString program();
    // Where the server serves "/media/" from.
    static QString mediaFolder();
    // Where the radio stations' songs lie (CMediaPaths::stationSong).
    static QString audioFolder();

private:
    QString m_programPath;
    int m_startTimeoutMs;
    QProcess m_process;
    QString m_hostAndPort;
};

} // namespace Orvik::Test

#endif
