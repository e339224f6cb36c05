#ifndef ORVIK_TEST_PNGFIXTURE_H
#define ORVIK_TEST_PNGFIXTURE_H

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace Orvik::Test {

// The bytes of a PNG picture of one colour, as a server would send a picture.
QByteArray pngOf(const QColor& colour, const QSize& size);

// A valid black PNG picture of any size, made without ever holding its pixels: 20000 x 20000
// pixels take 1.2 MB and decode into 1.6 GB.
QByteArray blackPngOf(const QSize& size);

} // namespace Orvik::Test

#endif
