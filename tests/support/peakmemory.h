#ifndef ORVIK_TEST_PEAKMEMORY_H
#define ORVIK_TEST_PEAKMEMORY_H

#include <QtGlobal>

namespace Orvik::Test {

// The process's peak resident size since the last start() (VmHWM of /proc/self/status), beside
// its resident size at that start: what a piece of work cost at most, all threads together.
class PeakMemory
{
public:
    // Starts the peak over at the present resident size; false where Linux does not allow it.
    bool start();
    qint64 startKilobytes() const;
    qint64 peakKilobytes() const;
    // The peak less the resident size at the start.
    qint64 growthKilobytes() const;

private:
    qint64 m_startKilobytes = 0;
};

} // namespace Orvik::Test

#endif
