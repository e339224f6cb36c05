#ifndef ORVIK_TEST_RENDERING_H
#define ORVIK_TEST_RENDERING_H

#include <QImage>
#include <QString>

class QWidget;

namespace Orvik::Test {

// The opaque colour that widgets are painted over, unlike any colour of the program's skins.
constexpr QRgb UNDERLAY = qRgb(0, 0, 255);

// The widget painted over an opaque underlay, without its palette background: what a parent that
// shows through would see.
QImage renderOver(QWidget& widget, QRgb underlay = UNDERLAY);

// A picture of the program's bundle, ":/res_app/img/NAME", in 32-bit ARGB.
QImage imageOf(const QString& name);

} // namespace Orvik::Test

#endif
