/*
 * Holds one video's search fields, set once by the constructor; only the thumbnail picture changes
 * afterwards, through setThumbnail. Q_DECLARE_METATYPE in the header needs the default
 * constructor, the copy operations and the destructor defined here so it can store the type in a
 * QVariant.
 */
#include "protocol/cvideoheader.h"

namespace Orvik {

CVideoHeader::CVideoHeader() = default;

CVideoHeader::CVideoHeader(const QString& title, qint64 views, double rating,
                           const QString& videoId, const QString& thumbnailUrl,
                           const QString& searchArtist, const QString& searchTitle)
    : m_title(title)
    , m_views(views)
    , m_rating(rating)
    , m_videoId(videoId)
    , m_thumbnailUrl(thumbnailUrl)
    , m_searchArtist(searchArtist)
    , m_searchTitle(searchTitle)
{
}

CVideoHeader::CVideoHeader(const CVideoHeader& other) = default;
CVideoHeader& CVideoHeader::operator=(const CVideoHeader& other) = default;
CVideoHeader::~CVideoHeader() = default;

void CVideoHeader::setThumbnail(const QPixmap& thumbnail)
{
    m_thumbnail = thumbnail;
}

} // namespace Orvik
