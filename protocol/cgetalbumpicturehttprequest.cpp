/*
 * Builds the album-art address: artist, album and title are each encoded by
 * CServiceHosts::encoded, the size is written in decimal, and CServiceHosts::lyricsUrl turns the
 * path into the full address given to setUrl.
 */
#include "protocol/cgetalbumpicturehttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char ALBUM_PICTURE_URL[] = "/melodara/services/getAlbumArt?artist=%1&album=%2&title=%3&size=%4";

} // namespace

CGetAlbumPictureHttpRequest::CGetAlbumPictureHttpRequest(QObject* parent)
    : CHttpRequest<CGetAlbumPictureHttpResponse>(parent)
{
}

bool CGetAlbumPictureHttpRequest::prepare(const QString& artist, const QString& album,
                                          const QString& title, int size)
{
    // A size of 300, for example, appears as size=300 in the query.
    const QString url = QString::fromLatin1(ALBUM_PICTURE_URL)
                            .arg(CServiceHosts::encoded(artist), CServiceHosts::encoded(album),
                                 CServiceHosts::encoded(title), QString::number(size));
    return setUrl(CServiceHosts::lyricsUrl(url)) != RESULT_OK;
}

} // namespace Orvik
