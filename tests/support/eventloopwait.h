#ifndef ORVIK_TEST_EVENTLOOPWAIT_H
#define ORVIK_TEST_EVENTLOOPWAIT_H

#include <QEventLoop>
#include <QTimer>

namespace Orvik::Test {

// Runs an event loop, as the program's own loop runs, until the condition holds (checked every
// few milliseconds) or the time is up. QTest::qWaitFor() sleeps between rounds of events instead,
// and a GStreamer bus watch then delivers about one message per round.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    const int checkIntervalMs = 5;
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    QTimer deadline;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(checkIntervalMs);
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    loop.exec();
    return condition();
}

inline void runEventLoop(int durationMs)
{
    QEventLoop loop;
    QTimer::singleShot(durationMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace Orvik::Test

#endif
