#ifndef ORVIK_CPICTUREPAINTER_H
#define ORVIK_CPICTUREPAINTER_H

#include <QImage>
#include <QString>

namespace Orvik {

// Draws the catalogue's pictures: each from its names, in colours picked from them, so that
// every album, video, advert and listener looks different and the same text always gives the
// same picture.
class CPicturePainter
{
public:
    static QImage albumArt(const QString& artist, const QString& album, int pixels);
    static QImage thumbnail(const QString& title, int width, int height);
    static QImage advert(const QString& text);
    static QImage userPicture(const QString& handle);

private:
    static QColor colourOf(const QString& text, int lightness);
    static QImage blank(int width, int height);
};

} // namespace Orvik

#endif
