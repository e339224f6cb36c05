#include "tests/support/localserver.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Orvik::Test {

namespace {

// A sanitised server loads its catalogue in a few seconds.
constexpr int START_TIMEOUT_MS = 60000;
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

int LocalServer::port() const
{
    return m_hostAndPort.section(QLatin1Char(':'), 1).toInt();
}

LocalServer::~LocalServer()
{
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

bool LocalServer::start(const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program(),
                    QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(START_TIMEOUT_MS))
        return false;
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QRegularExpression announcement(
        QStringLiteral("^melodara-server listening on (127\\.0\\.0\\.1:\\d+)$"));
    const QRegularExpressionMatch match = announcement.match(line);
    m_hostAndPort = match.captured(1);
    return match.hasMatch();
}

bool LocalServer::stop()
{
    m_process.terminate();
    return m_process.waitForFinished(STOP_TIMEOUT_MS)
           && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

} // namespace Orvik::Test
