// The pictures of the result lists: the rating stars and the placeholder of a video thumbnail.
#ifndef ORVIK_LISTART_H
#define ORVIK_LISTART_H

#include <QPainter>

namespace Orvik::ImageGen {

// A star outline on a dark fill: no point of the rating reached.
void paintEmptyStar(QPainter& painter, const QRectF& area);
// The left half of the star in the accent, the right half empty.
void paintHalfStar(QPainter& painter, const QRectF& area);
// A star filled with the accent.
void paintFullStar(QPainter& painter, const QRectF& area);
// A dark 4:3 frame with a grey play glyph, shown while a video's thumbnail is on its way.
void paintLoadingThumbnail(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_LISTART_H
