/*
 * Builds relative paths for media files: a folder, a name passed through fileSlug, then an
 * extension. Pictures are PNG files, and station songs are MP3 files under a folder named by their
 * bit rate.
 */
#include "services/cmediapaths.h"

#include "services/textkeys.h"

namespace Orvik {

namespace {

// ArtSize values index this array, so its order must follow theirs.
const char* const ART_SIZE_NAMES[] = {"small", "medium", "large"};

QString picture(const char* folder, const QString& name)
{
    return QStringLiteral("%1/%2.png").arg(QLatin1String(folder), fileSlug(name));
}

} // namespace

QString CMediaPaths::albumArt(const QString& artist, const QString& album, ArtSize size)
{
    // Artist, album and size name are joined with spaces before slugging. For example, small art
    // gives the slug of "A B small" under art/.
    return picture("art", QStringLiteral("%1 %2 %3").arg(artist, album,
                                                         QLatin1String(ART_SIZE_NAMES[size])));
}

QString CMediaPaths::thumbnail(const QString& videoId)
{
    return picture("thumbnails", videoId);
}

QString CMediaPaths::advertPicture(const QString& name)
{
    return picture("adverts", name);
}

QString CMediaPaths::userPicture(const QString& name)
{
    return picture("users", name);
}

QString CMediaPaths::stationSong(int bitRate, const QString& artist, const QString& title)
{
    return QStringLiteral("%1/%2.mp3")
        .arg(bitRate)
        .arg(fileSlug(artist + QLatin1Char(' ') + title));
}

} // namespace Orvik
