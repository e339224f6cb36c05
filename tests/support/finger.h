#ifndef ORVIK_TEST_FINGER_H
#define ORVIK_TEST_FINGER_H

#include <QPoint>

class QWidget;

namespace Orvik::Test {

// A finger on the touch screen, as the windowing system reports it: the press, the moves and the
// release reach the window under a point of a widget, with real time passing between them, since
// a kinetic scroller measures the finger's speed over time.
namespace Finger {

// Longer than a kinetic scroller holds a press back before it lets it through to the widget
// under the finger.
constexpr int LONG_PRESS_MS = 400;

enum class Lift
{
    AT_ONCE,    // a flick: the content goes on moving
    AFTER_REST  // the finger stops before it lifts: the content stays where the finger left it
};

// Presses at from, rests there for holdMs, moves to to in small steps and lifts.
void drag(QWidget* pWidget, QPoint from, QPoint to, Lift lift, int holdMs = 0);
void tap(QWidget* pWidget, QPoint at, int holdMs = 0);

// Waits until no kinetic scroller moves the content of the viewport any more.
bool waitUntilAtRest(QWidget* pViewport);

} // namespace Finger

} // namespace Orvik::Test

#endif
