/*
 * Builds the title bar and lets the main window set its content and show or hide its buttons. The
 * constructor makes the label, then the back button, then the full-screen button. It stops at the
 * first one that fails and leaves the rest null, and every setter checks its pointer, so a partly
 * built bar ignores calls. The bar then gets one fixed height and takes whatever width its layout
 * gives it.
 */
#include "app/cmaintitle.h"

#include "core/checkptr.h"
#include "ui/cmdlabel.h"
#include "ui/cmdtoolbutton.h"

#include <QBoxLayout>

namespace Orvik {

namespace {

const QString IMAGE_PREFIX = QStringLiteral(":/res_app/img/");
const int MARGIN_HORIZONTAL = 10;
const int MARGIN_VERTICAL = 6;

} // namespace

CMainTitle::CMainTitle(QWidget* parent)
    : CMDToolBar(QBoxLayout::LeftToRight, parent)
{
    m_pTitle = new CMDLabel(this);
    MD_CHECK_PTR(m_pTitle);
    if (!m_pTitle)
        return;
    m_pTitle->setAlignment(Qt::AlignCenter);
    // Taps on the title reach the bar (the main window opens its menu from there).
    m_pTitle->setTextInteractionFlags(Qt::NoTextInteraction);

    m_pBtnBack = createButton(QStringLiteral("btn_back.png"), QStringLiteral("btn_back_hl.png"));
    if (!m_pBtnBack)
        return;
    connect(m_pBtnBack, &QToolButton::clicked, this, &CMainTitle::onButtonBackClicked);

    m_pBtnFullScreen = createButton(QStringLiteral("btn_full_screen.png"),
                                    QStringLiteral("btn_full_screen_hl.png"));
    if (!m_pBtnFullScreen)
        return;
    connect(m_pBtnFullScreen, &QToolButton::clicked, this, &CMainTitle::onBtnFullScreenClicked);

    auto* pLayout = qobject_cast<QBoxLayout*>(layout());
    if (!pLayout)
        return;
    pLayout->setContentsMargins(0, 0, 0, 0);
    // The two stretches keep the title centred between the visible buttons.
    pLayout->addWidget(m_pBtnBack, 0, Qt::AlignVCenter);
    pLayout->addStretch();
    pLayout->addWidget(m_pTitle, 0, Qt::AlignVCenter);
    pLayout->addStretch();
    pLayout->addWidget(m_pBtnFullScreen, 0, Qt::AlignVCenter);

    setSkin(CSkin(IMAGE_PREFIX + QStringLiteral("title_toolbar_bg.png")));
    setContentsMargins(MARGIN_HORIZONTAL, MARGIN_VERTICAL, MARGIN_HORIZONTAL, MARGIN_VERTICAL);
    fixHeight();
    // Ignored lets the surrounding layout set any width; Fixed keeps the height that fixHeight
    // computed.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

CMDToolButton* CMainTitle::createButton(const QString& normal, const QString& pressed)
{
    // The normal picture is passed a second time as the disabled image, and the shared prefix
    // completes all three names.
    return CMDToolButton::create(CMDToolButton::createIcon(normal, pressed, normal, IMAGE_PREFIX),
                                 false);
}

// As high as the taller of the button picture and a line of text, plus the margins.
void CMainTitle::fixHeight()
{
    const int pictureHeight = m_pBtnFullScreen->iconSize().height();
    // For example, a 48-pixel button picture and a 20-pixel line give 48 + 2 * 6 = 60 pixels.
    const int height = qMax(pictureHeight, fontMetrics().height()) + 2 * MARGIN_VERTICAL;
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void CMainTitle::setTitle(const QString& text)
{
    // Text such as "a<b" becomes "a&lt;b" before it goes inside the font tags.
    if (m_pTitle)
        m_pTitle->setText(
            QStringLiteral("<font color='white'><b>%1</b></font>").arg(text.toHtmlEscaped()));
}

void CMainTitle::setIcon(const QPixmap& picture)
{
    if (m_pTitle)
        m_pTitle->setPixmap(picture);
}

void CMainTitle::setBackButtonVisible(bool visible)
{
    if (m_pBtnBack)
        m_pBtnBack->setVisible(visible);
}

void CMainTitle::setFullScreenButtonVisible(bool visible)
{
    if (m_pBtnFullScreen)
        m_pBtnFullScreen->setVisible(visible);
}

} // namespace Orvik
