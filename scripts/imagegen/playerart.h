// The media player page's pictures: the lyric and advert panels and the default album picture.
#ifndef ORVIK_PLAYERART_H
#define ORVIK_PLAYERART_H

#include <QPainter>

namespace Orvik::ImageGen {

// A translucent dark rounded panel under the lyric lines.
void paintLyricPanel(QPainter& painter, const QRectF& area);
// A dark rounded panel with a thin accent rim under an advert.
void paintAdvertPanel(QPainter& painter, const QRectF& area);
// A record with an accent label on a transparent background, shown while a song has no cover.
void paintAlbumPlaceholder(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_PLAYERART_H
