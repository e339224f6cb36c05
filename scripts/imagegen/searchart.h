// The pictures of the search pages: the badge of the video service under the video search form.
#ifndef ORVIK_SEARCHART_H
#define ORVIK_SEARCHART_H

#include <QPainter>

namespace Orvik::ImageGen {

// A white outlined screen with an accent play glyph in it, on a transparent background.
void paintVideoBadge(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_SEARCHART_H
