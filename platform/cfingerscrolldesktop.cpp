#include "platform/cfingerscrolldesktop.h"

#include "core/checkptr.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScroller>
#include <QTextEdit>

namespace Orvik {

namespace {

const char FINGER_SCROLLABLE[] = "FingerScrollable";

} // namespace

void CFingerScrollDesktop::install()
{
    auto* pFilter = new CFingerScrollDesktop(qApp);
    MD_CHECK_PTR(pFilter);
    if (pFilter)
        qApp->installEventFilter(pFilter);
}

// A widget is taken up when it is first shown: its constructors have set its properties, and its
// layout has given it its size.
bool CFingerScrollDesktop::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Show) {
        auto* pArea = qobject_cast<QAbstractScrollArea*>(pWatched);
        if (pArea && !QScroller::hasScroller(pArea->viewport()) && asksForFingerScrolling(pArea))
            scrollByFinger(pArea);
    }
    return QObject::eventFilter(pWatched, pEvent);
}

// The platform's Qt scrolled item views and text views by finger without being asked.
bool CFingerScrollDesktop::asksForFingerScrolling(const QAbstractScrollArea* pArea)
{
    return qobject_cast<const QAbstractItemView*>(pArea) || qobject_cast<const QTextEdit*>(pArea)
           || pArea->property(FINGER_SCROLLABLE).toBool();
}

// The scroller works on the viewport, so that a busy view, which refuses the viewport's pointer
// input, refuses the start of a scroll too. It moves the content pixel by pixel: an item view
// that scrolls by whole rows would take the finger's distance in pixels for a number of rows.
// The change of scroll mode lays the rows out, which is why it waits for the view's size.
void CFingerScrollDesktop::scrollByFinger(QAbstractScrollArea* pArea)
{
    if (auto* pView = qobject_cast<QAbstractItemView*>(pArea))
        pView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScroller::grabGesture(pArea->viewport(), QScroller::LeftMouseButtonGesture);
}

} // namespace Orvik
