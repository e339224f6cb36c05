#include "tests/support/peakmemory.h"

#include <QFile>

namespace Orvik::Test {

namespace {

const char RESIDENT[] = "VmRSS:";
const char PEAK_RESIDENT[] = "VmHWM:";
// Written to clear_refs, resets the peak resident size.
const char RESET_PEAK[] = "5";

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

} // namespace

bool PeakMemory::start()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clearRefs.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
                       && clearRefs.write(RESET_PEAK) == 1;
    m_startKilobytes = statusKilobytes(RESIDENT);
    return reset;
}

qint64 PeakMemory::startKilobytes() const
{
    return m_startKilobytes;
}

qint64 PeakMemory::peakKilobytes() const
{
    return statusKilobytes(PEAK_RESIDENT);
}

qint64 PeakMemory::growthKilobytes() const
{
    return peakKilobytes() - m_startKilobytes;
}

} // namespace Orvik::Test
