/*
 * Paints a push button from one of two skins, the pressed one while the button is down, then draws
 * its text centred in white on top. Each resize renders both skins again at the button's size, so
 * painting only stretches an image that already fits.
 */
#include "ui/cmdpushbutton.h"

#include <QPainter>

namespace Orvik {

namespace {

const char* const NORMAL_SKIN = ":/res_app/img/btn_bg.png";
const char* const PRESSED_SKIN = ":/res_app/img/btn_bg_hl.png";
constexpr int PRESSED_TEXT_SHIFT = 2;  // the text rectangle loses 2 pixels on top and left

} // namespace

CMDPushButton::CMDPushButton(const QString& text, QWidget* pParent)
    : QPushButton(text, pParent)
    , m_normal(NORMAL_SKIN)
    , m_pressed(PRESSED_SKIN)
{
    setAutoFillBackground(false);
}

CMDPushButton::CMDPushButton(QWidget* pParent)
    : CMDPushButton(QString(), pParent)
{
}

void CMDPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CSkin& skin = isDown() ? m_pressed : m_normal;
    if (skin.hasImage())
        painter.drawImage(rect(), skin.image(), skin.image().rect());
    QRect textArea = rect();
    if (isDown())
        textArea.adjust(PRESSED_TEXT_SHIFT, PRESSED_TEXT_SHIFT, 0, 0);
    painter.setPen(Qt::white);
    painter.drawText(textArea, Qt::AlignCenter, text());
}

void CMDPushButton::resizeEvent(QResizeEvent*)
{
    m_normal.render(size());
    m_pressed.render(size());
}

} // namespace Orvik
