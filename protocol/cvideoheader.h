#ifndef ORVIK_CVIDEOHEADER_H
#define ORVIK_CVIDEOHEADER_H

#include <QMetaType>
#include <QPixmap>
#include <QString>

namespace Orvik {

// One video found by a video search. The thumbnail picture is null until the list that shows the
// video has downloaded it from the thumbnail address.
class CVideoHeader
{
public:
    CVideoHeader();
    CVideoHeader(const QString& title, qint64 views, double rating, const QString& videoId,
                 const QString& thumbnailUrl, const QString& searchArtist,
                 const QString& searchTitle);
    CVideoHeader(const CVideoHeader& other);
    CVideoHeader& operator=(const CVideoHeader& other);
    virtual ~CVideoHeader();

    const QString& getTitle() const { return m_title; }
    qint64 getViews() const { return m_views; }
    double getRating() const { return m_rating; }
    const QString& getVideoId() const { return m_videoId; }
    const QString& getThumbnailUrl() const { return m_thumbnailUrl; }
    const QPixmap& getThumbnail() const { return m_thumbnail; }
    const QString& getSearchArtist() const { return m_searchArtist; }
    const QString& getSearchTitle() const { return m_searchTitle; }

    void setThumbnail(const QPixmap& thumbnail);

private:
    QString m_title;
    qint64 m_views = 0;  // popular videos pass 2^31 views
    double m_rating = 0.0;
    QString m_videoId;
    QString m_thumbnailUrl;
    QPixmap m_thumbnail;
    QString m_searchArtist;
    QString m_searchTitle;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CVideoHeader)

#endif
