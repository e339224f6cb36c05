/*
 * Measures what a piece of work cost in memory: start() resets the kernel's peak resident figure
 * through /proc/self/clear_refs and notes the resident size at that moment, and the later readers
 * compare the VmHWM peak with it.
 */
#include "tests/support/peakmemory.h"

#include "tests/support/processstatus.h"

#include <QFile>

namespace Orvik::Test {

namespace {

const char RESIDENT[] = "VmRSS";
const char PEAK_RESIDENT[] = "VmHWM";
// Written to clear_refs, resets the peak resident size.
const char RESET_PEAK[] = "5";

} // namespace

bool PeakMemory::start()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Unbuffered so the single byte reaches the kernel at once; the reset counts only if that one
    // byte was written.
    const bool reset = clearRefs.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
                       && clearRefs.write(RESET_PEAK) == 1;
    // The start size is noted even when the reset failed, so the peak may then predate start().
    m_startKilobytes = processStatus(RESIDENT);
    return reset;
}

qint64 PeakMemory::startKilobytes() const
{
    return m_startKilobytes;
}

qint64 PeakMemory::peakKilobytes() const
{
    return processStatus(PEAK_RESIDENT);
}

qint64 PeakMemory::growthKilobytes() const
{
    // Starting at 50000 kB with a peak of 62000 kB gives 12000.
    return peakKilobytes() - m_startKilobytes;
}

} // namespace Orvik::Test
