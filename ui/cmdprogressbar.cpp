#include "ui/cmdprogressbar.h"

#include <QImage>
#include <QPainter>

namespace Orvik {

namespace {

// Loaded on the first paint of any bar and shared by all bars.
const QImage& fillPicture()
{
    static const QImage picture(QStringLiteral(":/res_app/img/list_item_bg.png"));
    return picture;
}

} // namespace

CMDProgressBar::CMDProgressBar(QWidget* pParent)
    : CSkinnedWidget<QProgressBar>(pParent)
{
    setAutoFillBackground(false);
}

// width x (value - minimum) / (maximum - minimum) + 1, bounded to the width: the one extra pixel
// shows a start as soon as the value leaves the minimum. 64-bit, as positions in milliseconds
// times a width overflow an int.
int CMDProgressBar::filledWidth() const
{
    const qint64 span = qint64(maximum()) - minimum();
    const qint64 done = qint64(value()) - minimum();
    if (width() <= 0 || done <= 0 || span <= 0)
        return 0;
    return int(qBound<qint64>(0, width() * done / span + 1, width()));
}

void CMDProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    const int fill = filledWidth();
    if (fill > 0)
        painter.drawImage(QRect(0, 0, fill, height()), fillPicture());
}

} // namespace Orvik
