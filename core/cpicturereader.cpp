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
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = CPictureHeader::declaredSize(reader, data);
    if (!declared.isValid())
        return QPixmap();
    if (!fitsWithin(declared, QSize(MAX_SIDE, MAX_SIDE))) {
        qCritical("CPictureReader::read picture of %dx%d pixels refused", declared.width(),
                  declared.height());
        return QPixmap();
    }
    // The decoders that can decode straight at a smaller size do so.
    if (!fitsWithin(declared, bounds))
        reader.setScaledSize(declared.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return QPixmap::fromImage(reader.read());
}

QPixmap CPictureReader::readForScreen(const QByteArray& data)
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    return read(data, pScreen ? pScreen->size() : QSize(MAX_SIDE, MAX_SIDE));
}

} // namespace Orvik
