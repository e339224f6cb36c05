#ifndef ORVIK_TEST_RENDEROVER_H
#define ORVIK_TEST_RENDEROVER_H

#include <QImage>

class QWidget;

namespace Orvik::Test {

// The colour under a widget painted by renderOver().
const QRgb UNDERLAY = qRgb(0, 0, 255);

// The widget painted over an opaque underlay, without its palette background: what a
// translucent widget adds to the page below it.
QImage renderOver(QWidget& widget);

} // namespace Orvik::Test

#endif
