#ifndef ORVIK_CSKINNEDWIDGET_H
#define ORVIK_CSKINNEDWIDGET_H

#include "core/cskin.h"

#include <QBrush>
#include <QPainter>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

namespace Orvik {

// The skinned background shared by several widgets of the family, on any Qt widget base: the
// skin rendered at the widget's exact size, or the brush where the skin has no rendered image
// (Qt::NoBrush leaves the area untouched; with no auto-filled background the parent shows).
// The skin is rendered again on every resize, so painting is a plain image copy.
template <class Base>
class CSkinnedWidget : public Base
{
public:
    using Base::Base;

    void setSkin(const CSkin& skin)
    {
        m_skin = skin;
        m_skin.render(this->size());
        this->update();
    }

    void setBrush(const QBrush& brush)
    {
        m_brush = brush;
        this->update();
    }

protected:
    void paintBackground(QPainter& painter) const
    {
        if (m_skin.hasImage())
            painter.drawImage(this->rect(), m_skin.image(), m_skin.image().rect());
        else
            painter.fillRect(this->rect(), m_brush);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintBackground(painter);
    }

    void resizeEvent(QResizeEvent* pEvent) override
    {
        Base::resizeEvent(pEvent);
        m_skin.render(this->size());
    }

private:
    QBrush m_brush;
    CSkin m_skin;
};

} // namespace Orvik

#endif
