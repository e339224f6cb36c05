#include "tests/support/pngfixture.h"

#include <QBuffer>
#include <QImage>

namespace Orvik::Test {

QByteArray pngOf(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace Orvik::Test
