#include "bench/memorymeter.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace Orvik::Bench {

namespace {

const int TICK_MS = 10;

qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak over at the present resident size.
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

StallMeter::StallMeter()
{
    m_timer.setInterval(TICK_MS);
    QObject::connect(&m_timer, &QTimer::timeout,
                     [this] { m_longestMs = qMax(m_longestMs, m_clock.restart()); });
    m_clock.start();
    m_timer.start();
}

Measure measure(const std::function<bool()>& runScenario)
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    const qint64 resting = statusKilobytes("VmRSS:");
    if (!resetPeak()) {
        std::fprintf(stderr, "the peak resident size cannot be reset here\n");
        std::exit(1);
    }
    StallMeter stalls;
    const bool finished = runScenario();
    return {resting, statusKilobytes("VmHWM:"), stalls.longestMs(), finished};
}

double megabytes(qint64 kilobytes)
{
    return double(kilobytes) / 1024.0;
}

} // namespace Orvik::Bench
