// The glyphs of the icons, as filled outlines on a 24 x 24 unit grid centred on (12, 12).
#ifndef ORVIK_GLYPHS_H
#define ORVIK_GLYPHS_H

#include <QPainterPath>

namespace Orvik::ImageGen {

inline constexpr qreal kGlyphGrid = 24.0;

using GlyphFunction = QPainterPath (*)();

QPainterPath libraryGlyph();
QPainterPath mediaPlayerGlyph();
QPainterPath communityGlyph();
QPainterPath radioGlyph();
QPainterPath videoGlyph();
QPainterPath maximizeGlyph();
QPainterPath restoreGlyph();
QPainterPath backGlyph();
QPainterPath enterFullScreenGlyph();
QPainterPath leaveFullScreenGlyph();

// The player's buttons.
QPainterPath repeatGlyph();
QPainterPath shuffleGlyph();
QPainterPath previousGlyph();
QPainterPath playGlyph();
QPainterPath pauseGlyph();
QPainterPath stopGlyph();
QPainterPath nextGlyph();

// The "playing" cue added to the media-player glyph (small equaliser bars at its lower right),
// and the area kept clear around it.
QPainterPath playingCueGlyph();
QPainterPath playingCueClearance();

} // namespace Orvik::ImageGen

#endif // ORVIK_GLYPHS_H
