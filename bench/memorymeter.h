#ifndef ORVIK_BENCH_MEMORYMETER_H
#define ORVIK_BENCH_MEMORYMETER_H

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace Orvik::Bench {

// The longest gap between the ticks of a 10 ms timer: how long the interface could not answer.
class StallMeter
{
public:
    StallMeter();

    qint64 longestMs() const { return m_longestMs; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestMs = 0;
};

struct Measure
{
    qint64 restingKb;
    qint64 peakKb;
    qint64 stallMs;
    bool finished;
};

// Runs the scenario, which tells whether it finished, and measures the process's peak resident
// size (VmHWM of /proc/self/status, reset before it) beside its resident size at rest before it,
// and the longest stall of the event loop meanwhile. Ends the process when the peak cannot be
// reset.
Measure measure(const std::function<bool()>& runScenario);

double megabytes(qint64 kilobytes);

} // namespace Orvik::Bench

#endif
