#include "core/cpicturereader.h"

#include "core/cpictureheader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace Orvik {

namespace {

bool fitsWithin(const QSize& size, const QSize& bounds)
{
    return size.width() <= bounds.width() && size.height() <= bounds.height();
}

} // namespace

QPixmap CPictureReader::read(const QByteArray& data, const QSize& bounds)
{
    const CPictureHeader header = CPictureHeader::read(data, true);
    if (header.kind() == CPictureHeader::NOT_A_PICTURE)
        return QPixmap();
    if (header.kind() != CPictureHeader::PICTURE) {
        qCritical("CPictureReader::read picture whose size cannot be read refused");
        return QPixmap();
    }
    const QSize declared = header.declaredSize();
    if (isOversized(declared)) {
        qCritical("CPictureReader::read picture of %dx%d pixels refused", declared.width(),
                  declared.height());
        return QPixmap();
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Decoded in the format whose size was read, never in one that Qt would tell from the bytes.
    QImageReader reader(&buffer, header.qtFormat());
    reader.setAutoDetectImageFormat(false);
    // The decoders that can decode straight at a smaller size do so.
    if (!fitsWithin(declared, bounds))
        reader.setScaledSize(declared.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return QPixmap::fromImage(reader.read());
}

bool CPictureReader::isOversized(const QSize& size)
{
    return size.width() > MAX_SIDE || size.height() > MAX_SIDE;
}

QPixmap CPictureReader::readForScreen(const QByteArray& data)
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    return read(data, pScreen ? pScreen->size() : QSize(MAX_SIDE, MAX_SIDE));
}

} // namespace Orvik
