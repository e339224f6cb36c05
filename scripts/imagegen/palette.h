// The colours of the program's pictures: a dark blue-grey theme with one teal accent.
#ifndef ORVIK_PALETTE_H
#define ORVIK_PALETTE_H

#include <QColor>

namespace Orvik::ImageGen::Palette {

// Backdrop of the splash and About screen, from its top to its bottom.
inline const QColor kBackdropTop(0x25, 0x2b, 0x35);
inline const QColor kBackdropMiddle(0x1b, 0x20, 0x28);
inline const QColor kBackdropBottom(0x14, 0x17, 0x1c);

// Tool bars and title bar.
inline const QColor kPanel(0x1d, 0x22, 0x29);
inline const QColor kPanelLight(0x23, 0x29, 0x32);
inline const QColor kSeparatorLight(0x30, 0x38, 0x44);
inline const QColor kSeparatorDark(0x0e, 0x10, 0x14);

// Push buttons and text fields.
inline const QColor kButtonTop(0x32, 0x39, 0x45);
inline const QColor kButtonBottom(0x27, 0x2d, 0x37);
inline const QColor kButtonBorder(0x41, 0x4a, 0x58);
inline const QColor kFieldFill(0x11, 0x14, 0x19);
inline const QColor kFieldBorderTop(0x26, 0x2c, 0x35);
inline const QColor kFieldBorderBottom(0x3b, 0x44, 0x51);

// Glyphs and text: grey-white while idle, white for strong text.
inline const QColor kGlyph(0xb4, 0xbc, 0xc7);
inline const QColor kWhite(0xff, 0xff, 0xff);
inline const QColor kBlack(0x00, 0x00, 0x00);

// The accent (teal), with a lighter tone for glyphs and a deeper one for filled areas.
inline const QColor kAccent(0x26, 0xc2, 0xb4);
inline const QColor kAccentBright(0x66, 0xe6, 0xd8);
inline const QColor kAccentDeep(0x12, 0x78, 0x70);

// The same colour with another opacity (0 to 255).
inline QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace Orvik::ImageGen::Palette

#endif // ORVIK_PALETTE_H
