/*
 * measure drains pending events and resets the peak resident size. It then runs the scenario while
 * a StallMeter tracks the longest gap between timer ticks, and returns both sizes, that gap and
 * the scenario's result.
 */
#include "bench/memorymeter.h"
#include "tests/support/peakmemory.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace Orvik::Bench {

namespace {

const int TICK_MS = 10;

} // namespace

StallMeter::StallMeter()
{
    m_timer.setInterval(TICK_MS);
    // Each tick keeps the largest time since the previous tick. Ticks need the event loop, so a
    // scenario must process events for any gap to show.
    QObject::connect(&m_timer, &QTimer::timeout,
                     [this] { m_longestMs = qMax(m_longestMs, m_clock.restart()); });
    m_clock.start();
    m_timer.start();
}

Measure measure(const std::function<bool()>& runScenario)
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    Test::PeakMemory memory;
    if (!memory.start()) {
        std::fprintf(stderr, "the peak resident size cannot be reset here\n");
        std::exit(1);
    }
    StallMeter stalls;
    const bool finished = runScenario();
    return {memory.startKilobytes(), memory.peakKilobytes(), stalls.longestMs(), finished};
}

double megabytes(qint64 kilobytes)
{
    return double(kilobytes) / 1024.0;
}

} // namespace Orvik::Bench
