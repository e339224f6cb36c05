/*
 * Runs the local services program as a child process and learns its address from its first output
 * line. start() asks for port 0 plus the caller's arguments, waits for the announcement line and
 * stores the host and port that port() and the client's base address read. stop() sends SIGTERM
 * and checks how the process ended, and the destructor stops a process still running.
 */
#include "tests/support/localserver.h"

#include "tests/support/processstatus.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Orvik::Test {

namespace {

constexpr int STOP_TIMEOUT_MS = 30000;

QString servicesFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../services/");
}

} // namespace

QString LocalServer::program()
{
    return servicesFolder() + QStringLiteral("melodara-server");
}

QString LocalServer::mediaFolder()
{
    return servicesFolder() + QStringLiteral("generated/media");
}

QString LocalServer::audioFolder()
{
    return servicesFolder() + QStringLiteral("generated/audio");
}

LocalServer::LocalServer(const QString& programPath, int startTimeoutMs)
    : m_programPath(programPath)
    , m_startTimeoutMs(startTimeoutMs)
{
}

int LocalServer::port() const
{
    return m_hostAndPort.section(QLatin1Char(':'), 1).toInt();
}

qint64 LocalServer::status(const char* field) const
{
    // The status is read for the child's process ID, not for this process.
    return processStatus(field, processId());
}

LocalServer::~LocalServer()
{
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

bool LocalServer::start(const QStringList& arguments)
{
    // Forwarding the error channel leaves standard output, where the announcement comes, as the
    // only channel read here.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the program pick a free port, which is why the port must be read back from its
    // output.
    m_process.start(m_programPath,
                    QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    // waitForStarted uses Qt's default wait; only the wait for the first output uses the
    // constructor's timeout.
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(m_startTimeoutMs))
        return false;
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QRegularExpression announcement(
        QStringLiteral("^melodara-server listening on (127\\.0\\.0\\.1:\\d+)$"));
    const QRegularExpressionMatch match = announcement.match(line);
    // An unmatched line captures nothing, so after a failed start hostAndPort() and base() carry
    // no port.
    m_hostAndPort = match.captured(1);
    return match.hasMatch();
}

bool LocalServer::stop()
{
    m_process.terminate();
    // False when the program does not end within 30 s, crashes or exits with a non-zero code.
    return m_process.waitForFinished(STOP_TIMEOUT_MS)
           && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

} // namespace Orvik::Test
