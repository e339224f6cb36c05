// The product picture and the busy indicator strip.
#ifndef ORVIK_ARTWORK_H
#define ORVIK_ARTWORK_H

#include <QPainter>

namespace Orvik::ImageGen {

inline constexpr int kSpinnerFrames = 8;
inline constexpr int kSpinnerFrameSize = 40;

// The product name under an accent waveform, on a transparent background.
void paintSplash(QPainter& painter, const QRectF& area);
// kSpinnerFrames square frames side by side; frame k has the ring of dots turned by k steps.
void paintSpinnerStrip(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_ARTWORK_H
