// The pictures of the community map: the marker, the default listener picture and the two
// buttons of a marker's info window (which is white).
#ifndef ORVIK_MAPART_H
#define ORVIK_MAPART_H

#include <QPainter>

namespace Orvik::ImageGen {

// A teal pin leaning towards its tip at the lower left.
void paintMapMarker(QPainter& painter, const QRectF& area);
// A grey head and shoulders on a dark disc, for a listener without a picture.
void paintMapAvatar(QPainter& painter, const QRectF& area);
// A dark button with a magnifier over a play sign: search videos of the song.
void paintVideoSearchButton(QPainter& painter, const QRectF& area);
// A dark button with a globe: where the song plays all over the world.
void paintWorldViewButton(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_MAPART_H
