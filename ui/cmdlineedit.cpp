#include "ui/cmdlineedit.h"

#include <QPainter>

namespace Orvik {

namespace {

const char* const SKIN = ":/res_app/img/line_edit_bg.png";
const QSize EXTRA_SIZE(7, 7);

} // namespace

CMDLineEdit::CMDLineEdit(const QString& contents, QWidget* pParent)
    : QLineEdit(contents, pParent)
    , m_skin(SKIN)
{
    setAutoFillBackground(false);
    // The style fills the edit's panel with the Base colour; a clear one keeps the skin visible
    // under the text, cursor and selection. The text is white, as everywhere on the dark skins.
    QPalette clearPanel = palette();
    clearPanel.setBrush(QPalette::Base, Qt::transparent);
    clearPanel.setColor(QPalette::Text, Qt::white);
    setPalette(clearPanel);
}

CMDLineEdit::CMDLineEdit(QWidget* pParent)
    : CMDLineEdit(QString(), pParent)
{
}

QSize CMDLineEdit::sizeHint() const
{
    return QLineEdit::sizeHint() + EXTRA_SIZE;
}

void CMDLineEdit::paintEvent(QPaintEvent* pEvent)
{
    if (m_skin.hasImage()) {
        QPainter painter(this);
        painter.drawImage(rect(), m_skin.image(), m_skin.image().rect());
    }
    QLineEdit::paintEvent(pEvent);
}

void CMDLineEdit::resizeEvent(QResizeEvent* pEvent)
{
    QLineEdit::resizeEvent(pEvent);
    m_skin.render(size());
}

} // namespace Orvik
