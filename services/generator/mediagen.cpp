// Draws the pictures that the catalogue's answers name: album art in up to three sizes, video
// thumbnails, advert pictures and listener pictures. Pictures that the catalogue marks as
// missing are left out, so that their addresses answer 404.
// Usage: mediagen CATALOGUE_DIR MEDIA_DIR
#include "services/ccatalogue.h"
#include "services/cmediapaths.h"
#include "services/generator/cpicturepainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <cstdio>

using namespace Orvik;

namespace {

// Writes one picture at mediaDir joined with its relative media path, making the folders first.
// QImage::save picks the file format from the file's suffix. A failed mkpath is not reported on
// its own; it shows up as a failed save.
bool save(const QImage& image, const QString& mediaDir, const QString& path)
{
    const QString file = mediaDir + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(file).path());
    if (image.save(file))
        return true;
    std::fprintf(stderr, "mediagen: cannot write %s\n", qPrintable(file));
    return false;
}

// Which art sizes are drawn for a song's art mark. ART_SMALL_ONLY gives the small picture alone
// and ART_LARGE_MISSING gives small and medium. ART_ALL, and any value the switch does not name,
// gives all three. Sizes left out get no file.
QList<CMediaPaths::ArtSize> drawnSizes(CCatalogueSong::Art art)
{
    switch (art) {
    case CCatalogueSong::ART_SMALL_ONLY:
        return {CMediaPaths::ART_SMALL};
    case CCatalogueSong::ART_LARGE_MISSING:
        return {CMediaPaths::ART_SMALL, CMediaPaths::ART_MEDIUM};
    case CCatalogueSong::ART_ALL:
        break;
    }
    return {CMediaPaths::ART_SMALL, CMediaPaths::ART_MEDIUM, CMediaPaths::ART_LARGE};
}

bool drawAlbumArt(const CCatalogueSong& song, const QString& mediaDir)
{
    // Each size is painted anew at its own pixel count from ART_PIXELS, not scaled down from a
    // larger picture.
    for (CMediaPaths::ArtSize size : drawnSizes(song.art)) {
        const QImage image = CPicturePainter::albumArt(song.artist, song.album,
                                                       CMediaPaths::ART_PIXELS[size]);
        if (!save(image, mediaDir, CMediaPaths::albumArt(song.artist, song.album, size)))
            return false;
    }
    return true;
}

bool drawSongPictures(const QList<CCatalogueSong>& songs, const QString& mediaDir)
{
    // Albums already drawn, keyed by the small art's path. An album shared by several songs is
    // drawn once, with the art mark of its first song in catalogue order.
    QSet<QString> albums;
    for (const CCatalogueSong& song : songs) {
        const QString album =
            CMediaPaths::albumArt(song.artist, song.album, CMediaPaths::ART_SMALL);
        // The key is inserted after every song; on a failed draw the function has already
        // returned.
        if (!albums.contains(album) && !drawAlbumArt(song, mediaDir))
            return false;
        albums.insert(album);
        for (const CCatalogueSong::Video& video : song.videos) {
            // Only videos marked THUMBNAIL_PICTURE get a picture; the others keep no file at their
            // thumbnail address.
            if (video.thumbnail != CCatalogueSong::THUMBNAIL_PICTURE)
                continue;
            const QImage image = CPicturePainter::thumbnail(
                video.title, CMediaPaths::THUMBNAIL_WIDTH, CMediaPaths::THUMBNAIL_HEIGHT);
            if (!save(image, mediaDir, CMediaPaths::thumbnail(video.id)))
                return false;
        }
    }
    return true;
}

// A row with an empty picture column gets no file. Otherwise the picture is drawn from the
// advert's text or the listener's handle and saved under the name in that column. Two rows naming
// one picture write the same file, and the later row's picture stays.
bool drawTablePictures(const CCatalogue& catalogue, const QString& mediaDir)
{
    for (const QStringList& advert : catalogue.adverts) {
        const QString picture = advert[CCatalogue::ADVERT_PICTURE];
        if (!picture.isEmpty()
            && !save(CPicturePainter::advert(advert[CCatalogue::ADVERT_TEXT]), mediaDir,
                     CMediaPaths::advertPicture(picture)))
            return false;
    }
    for (const QStringList& play : catalogue.plays) {
        const QString picture = play[CCatalogue::PLAY_PICTURE];
        if (!picture.isEmpty()
            && !save(CPicturePainter::userPicture(play[CCatalogue::PLAY_HANDLE]), mediaDir,
                     CMediaPaths::userPicture(picture)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A GUI application object rather than a core one, so that the painter can draw text into
    // images.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mediagen CATALOGUE_DIR MEDIA_DIR\n");
        return 2;
    }
    CCatalogue catalogue;
    if (!catalogue.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "mediagen: %s\n", qPrintable(catalogue.error()));
        return 1;
    }
    const QString mediaDir = QString::fromLocal8Bit(argv[2]);
    // Song pictures come first and && stops at the first failure, so a failed song picture leaves
    // the advert and listener pictures undrawn. The exit code is 1 on any failure and 2 on wrong
    // usage.
    return drawSongPictures(catalogue.songs, mediaDir) && drawTablePictures(catalogue, mediaDir)
               ? 0
               : 1;
}
