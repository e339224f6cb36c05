#ifndef ORVIK_CPOPUPPAGE_H
#define ORVIK_CPOPUPPAGE_H

#include "core/checkptr.h"
#include "core/cskin.h"
#include "pages/cpage.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Orvik {

// A page that lies over the page below it instead of replacing it: a skinned box of type T
// (a CMDPopup) in the middle of a dark translucent shade, through which the page below, which the
// tab keeps visible, shows. It has no title and does not allow full screen.
template <class T>
class CPopupPage : public CPage
{
public:
    explicit CPopupPage(QWidget* pParent = nullptr)
        : CPage(pParent)
    {
        setAutoFillBackground(false);
        QVBoxLayout* pLayout = pageLayout();
        if (!pLayout)
            return;
        m_pPopup = new T(this);
        MD_CHECK_PTR(m_pPopup);
        if (!m_pPopup)
            return;
        m_pPopup->setSkin(CSkin(QStringLiteral(":/res_app/img/player_lyric_bg.png")));
        m_pPopup->setMinimumSize(MINIMUM_BOX_SIZE);
        m_pPopup->setMaximumSize(MAXIMUM_BOX_SIZE);
        pLayout->addWidget(m_pPopup, 0, Qt::AlignCenter);
    }

    // The box; null when it could not be built.
    T* popup() const { return m_pPopup; }

    QString title() const override { return QString(); }
    bool isPopup() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(SHADE));
    }

private:
    static constexpr QSize MINIMUM_BOX_SIZE{350, 150};
    static constexpr QSize MAXIMUM_BOX_SIZE{450, 250};
    static inline const QColor SHADE{0, 0, 0, 150};

    T* m_pPopup = nullptr;
};

} // namespace Orvik

#endif
