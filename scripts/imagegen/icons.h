// Icon pictures: a glyph centred on a transparent square, plain or highlighted.
#ifndef ORVIK_ICONS_H
#define ORVIK_ICONS_H

#include "glyphs.h"
#include "picture.h"

namespace Orvik::ImageGen {

// How a glyph sits in an icon of a given kind.
struct IconFrame {
    qreal glyphScale;   // icon pixels per glyph grid unit
    qreal plateMargin;  // space around the highlight plate
    qreal plateRadius;  // corner radius of the highlight plate
};

inline constexpr IconFrame kTabFrame{1.5, 4.0, 12.0};
inline constexpr IconFrame kTitleFrame{1.05, 2.0, 9.0};
inline constexpr IconFrame kPlayerFrame{1.35, 3.0, 11.0};

// The idle look: a grey-white glyph (also shown for the disabled state).
PaintFunction plainIcon(GlyphFunction glyph, IconFrame frame);
// The checked or pressed look: an accent glyph on an accent-tinted rounded plate.
PaintFunction highlightedIcon(GlyphFunction glyph, IconFrame frame);
// The idle look with the accent "playing" cue at the glyph's lower right.
PaintFunction playingIcon(GlyphFunction glyph, IconFrame frame);
// A white glyph on a small translucent dark disc, for buttons laid over video.
PaintFunction overlayButton(GlyphFunction glyph, qreal glyphScale);

} // namespace Orvik::ImageGen

#endif // ORVIK_ICONS_H
