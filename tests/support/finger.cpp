#include "tests/support/finger.h"

#include <QScroller>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace Orvik::Test::Finger {

namespace {

constexpr int STEP_COUNT = 10;
// About one frame of the screen.
constexpr int STEP_MS = 16;
// A finger at rest this long has no speed left.
constexpr int REST_MS = 300;
constexpr int SETTLE_TIMEOUT_MS = 10000;

QWindow* windowOf(QWidget* pWidget)
{
    return pWidget->window()->windowHandle();
}

QPoint inWindow(QWidget* pWidget, QPoint point)
{
    return pWidget->mapTo(pWidget->window(), point);
}

} // namespace

// QTest stamps each event with the time it waited before it, so the stamps agree with the time
// that really passed.
void drag(QWidget* pWidget, QPoint from, QPoint to, Lift lift, int holdMs)
{
    QWindow* pWindow = windowOf(pWidget);
    QTest::mousePress(pWindow, Qt::LeftButton, {}, inWindow(pWidget, from));
    for (int step = 1; step <= STEP_COUNT; ++step) {
        const QPoint point = from + (to - from) * step / STEP_COUNT;
        QTest::mouseMove(pWindow, inWindow(pWidget, point), step == 1 ? holdMs + STEP_MS : STEP_MS);
    }
    QTest::mouseRelease(pWindow, Qt::LeftButton, {}, inWindow(pWidget, to),
                        lift == Lift::AT_ONCE ? STEP_MS : REST_MS);
}

void tap(QWidget* pWidget, QPoint at, int holdMs)
{
    QWindow* pWindow = windowOf(pWidget);
    QTest::mousePress(pWindow, Qt::LeftButton, {}, inWindow(pWidget, at));
    QTest::mouseRelease(pWindow, Qt::LeftButton, {}, inWindow(pWidget, at), holdMs);
}

bool waitUntilAtRest(QWidget* pViewport)
{
    return QTest::qWaitFor(
        [pViewport] {
            return !QScroller::hasScroller(pViewport)
                   || QScroller::scroller(pViewport)->state() == QScroller::Inactive;
        },
        SETTLE_TIMEOUT_MS);
}

} // namespace Orvik::Test::Finger
