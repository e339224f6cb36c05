/*
 * Builds the splash widget: a centred picture above a right-aligned version line, on a skinned
 * background. A tap deletes the widget only when close-on-tap is set. Hiding it clears both the
 * skin and the picture, and nothing sets them again.
 */
#include "app/csplashwindow.h"

#include "core/checkptr.h"
#include "ui/cmdlabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Orvik {

CSplashWindow::CSplashWindow(QWidget* parent)
    : CMDWidget(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    MD_CHECK_PTR(pLayout);
    // If a check fails, construction stops here and the parts after it are never added.
    if (!pLayout)
        return;

    m_pPicture = new CMDLabel(this);
    MD_CHECK_PTR(m_pPicture);
    if (!m_pPicture)
        return;
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setPixmap(QPixmap(QStringLiteral(":/res_app/img/splash_screen_pict.png")));
    // Stretch 1 gives the picture all spare height, so the version line keeps its natural size.
    pLayout->addWidget(m_pPicture, 1);

    auto* pVersion = new QLabel(QStringLiteral("<font color=\"white\">v1.0.3</font>"), this);
    MD_CHECK_PTR(pVersion);
    if (!pVersion)
        return;
    pLayout->addWidget(pVersion, 0, Qt::AlignRight);

    setSkin(CSkin(QStringLiteral(":/res_app/img/main_bg.png")));
}

void CSplashWindow::setCloseOnTap(bool on)
{
    m_closeOnTap = on;
}

void CSplashWindow::mouseReleaseEvent(QMouseEvent* event)
{
    CMDWidget::mouseReleaseEvent(event);
    // deleteLater() waits for the event loop, so the base handler above has already returned on a
    // live object.
    if (m_closeOnTap)
        deleteLater();
}

// The start-up splash is hidden once for good: its large pictures are released.
void CSplashWindow::hideEvent(QHideEvent* event)
{
    CMDWidget::hideEvent(event);
    setSkin(CSkin(QImage()));
    if (m_pPicture)
        m_pPicture->setPixmap(QPixmap());
}

} // namespace Orvik
