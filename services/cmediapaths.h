#ifndef ORVIK_CMEDIAPATHS_H
#define ORVIK_CMEDIAPATHS_H

#include <QString>

namespace Orvik {

// Where the generated files of the catalogue lie: the drawn pictures below the media folder,
// which the server serves as "/media/" (the picture generator writes them there and the server
// names them in answers), and the radio stations' songs below the audio folder.
class CMediaPaths
{
public:
    enum ArtSize { ART_SMALL, ART_MEDIUM, ART_LARGE };

    static constexpr int ART_PIXELS[] = {64, 150, 300};
    static constexpr int THUMBNAIL_WIDTH = 120;
    static constexpr int THUMBNAIL_HEIGHT = 90;

    static QString albumArt(const QString& artist, const QString& album, ArtSize size);
    static QString thumbnail(const QString& videoId);
    static QString advertPicture(const QString& name);
    static QString userPicture(const QString& name);
    // A song as the stations of that bit rate (kbit/s) send it.
    static QString stationSong(int bitRate, const QString& artist, const QString& title);
};

} // namespace Orvik

#endif
