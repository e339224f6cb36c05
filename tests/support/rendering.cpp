/*
 * Helpers for pixel comparisons: renderOver paints a widget and its children over a prefilled
 * underlay, and imageOf loads a bundled picture in the same ARGB32 format.
 */
#include "tests/support/rendering.h"

#include <QWidget>

namespace Orvik::Test {

QImage renderOver(QWidget& widget, QRgb underlay)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(underlay);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage imageOf(const QString& name)
{
    return QImage(QStringLiteral(":/res_app/img/") + name).convertToFormat(QImage::Format_ARGB32);
}

} // namespace Orvik::Test
