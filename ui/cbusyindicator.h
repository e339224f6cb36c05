#ifndef ORVIK_CBUSYINDICATOR_H
#define ORVIK_CBUSYINDICATOR_H

#include "ui/canimation.h"

#include <QEvent>

class QPainter;
class QRect;
class QWidget;

namespace Orvik {

// The busy state of a widget and its indicator, CAnimation::PROGRESS_ANIMATION (each indicator
// loads its own copy of the strip). While shown, every frame change repaints the target widget
// (the widget itself, or the viewport of a scrolling view).
class CBusyIndicator
{
public:
    explicit CBusyIndicator(QWidget* pRepaintTarget);

    bool isShown() const { return m_shown; }
    // A change starts or stops the animation and repaints the target; the same state again does
    // nothing.
    void setShown(bool show);
    // Shown, with a frame to draw (false when the strip did not load).
    bool isDrawable() const;
    // The current frame centred on the area, when drawable.
    void drawCentred(QPainter& painter, const QRect& area) const;

    // Pointer input that a busy view refuses: mouse buttons and moves, the start of a finger
    // scroll, context menus, tablets.
    static bool isPointerInput(QEvent::Type type);

private:
    QWidget* m_pRepaintTarget;
    bool m_shown = false;
    CAnimation m_animation;
};

} // namespace Orvik

#endif
