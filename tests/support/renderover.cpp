/*
 * Paints a widget and its children over an image prefilled with UNDERLAY, so every uncovered pixel
 * shows it.
 */
#include "tests/support/renderover.h"

#include <QWidget>

namespace Orvik::Test {

QImage renderOver(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(UNDERLAY);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace Orvik::Test
