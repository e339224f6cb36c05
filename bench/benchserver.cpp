/*
 * Runs a server program as a child process for one benchmark. start passes "--port 0" before the
 * caller's arguments and reads the port from the child's first output line, and the destructor
 * terminates the child and waits for it. status reads one field of the child's /proc status file,
 * and printSize prints such fields as megabytes and a thread count.
 */
#include "bench/benchserver.h"

#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace Orvik {

namespace {

// A synthetic catalogue of many songs takes minutes to load.
constexpr int START_TIMEOUT_MS = 600000;

} // namespace

BenchServer::BenchServer(const QString& program)
    : m_program(program.isEmpty() ? QStringLiteral(MELODARA_SERVER_PATH) : program)
{
}

BenchServer::~BenchServer()
{
    m_process.terminate();
    m_process.waitForFinished();
}

int BenchServer::start(const QStringList& arguments)
{
    // Only stderr is forwarded, so stdout stays readable here for the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(m_program,
                    QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    if (!m_process.waitForReadyRead(START_TIMEOUT_MS))
        return -1;
    // Only the first line counts: a line ending in ":43127" gives 43127, and any other line gives
    // -1.
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QRegularExpression port(QStringLiteral(":(\\d+)$"));
    const QRegularExpressionMatch match = port.match(line);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

qint64 BenchServer::status(const char* key) const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The first "key: digits" match counts, so "VmRSS:  51200 kB" gives 51200, which prints as
    // 50.0 MB.
    const QRegularExpression pattern(QStringLiteral("%1:\\s+(\\d+)").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

void BenchServer::printSize() const
{
    std::printf("  server: resident %.1f MB (%.1f MB of mapped files), %lld threads\n",
                double(status("VmRSS")) / 1024.0, double(status("RssFile")) / 1024.0,
                status("Threads"));
}

} // namespace Orvik
