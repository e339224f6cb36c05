#ifndef ORVIK_CFINGERSCROLLDESKTOP_H
#define ORVIK_CFINGERSCROLLDESKTOP_H

#include <QObject>

class QAbstractScrollArea;

namespace Orvik {

// What stands behind the platform's kinetic finger scrolling on a desktop (see
// docs/platform.md): every item view and text view, and every other scroll area whose dynamic
// property "FingerScrollable" is true, scrolls by a drag of the finger (the left mouse button)
// and goes on moving after a flick. A tap still reaches the widget under the finger; a drag
// never does.
class CFingerScrollDesktop : public QObject
{
    Q_OBJECT

public:
    // Finger scrolling for the widgets of this process that are shown from now on. Called once,
    // after the application object is made.
    static void install();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    using QObject::QObject;

    static bool asksForFingerScrolling(const QAbstractScrollArea* pArea);
    static void scrollByFinger(QAbstractScrollArea* pArea);
};

} // namespace Orvik

#endif
