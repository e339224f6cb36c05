// The pictures of the radio pages: the SHOUTcast title label.
#ifndef ORVIK_RADIOART_H
#define ORVIK_RADIOART_H

#include <QPainter>

namespace Orvik::ImageGen {

// The title label of the SHOUTcast pages: the radio glyph followed by the word "SHOUTcast",
// "SHOUT" in white and "cast" in the accent, on a transparent ground as high as the title bar's
// buttons.
void paintShoutcastLabel(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_RADIOART_H
