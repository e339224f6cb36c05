#ifndef ORVIK_TEST_PNGFIXTURE_H
#define ORVIK_TEST_PNGFIXTURE_H

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace Orvik::Test {

// The bytes of a PNG picture of one colour, as a server would send a picture.
QByteArray pngOf(const QColor& colour, const QSize& size);

} // namespace Orvik::Test

#endif
