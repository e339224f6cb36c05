#ifndef ORVIK_CMEDIAINFO_H
#define ORVIK_CMEDIAINFO_H

#include <QString>

namespace Orvik {

// One playable item as the pages hand it to the player page: its name, the address the player
// loads (a "file://" song, a video's page on the video service, a station playlist), the artist,
// the album and, for a radio station only, the station's name.
class CMediaInfo
{
public:
    CMediaInfo() = default;
    CMediaInfo(const CMediaInfo& other) = default;
    CMediaInfo& operator=(const CMediaInfo& other) = default;
    virtual ~CMediaInfo() = default;

    const QString& title() const { return m_title; }
    const QString& url() const { return m_url; }
    const QString& artist() const { return m_artist; }
    const QString& album() const { return m_album; }
    const QString& stationName() const { return m_stationName; }

    void setTitle(const QString& title) { m_title = title; }
    void setUrl(const QString& url) { m_url = url; }
    void setArtist(const QString& artist) { m_artist = artist; }
    void setAlbum(const QString& album) { m_album = album; }
    void setStationName(const QString& stationName) { m_stationName = stationName; }

private:
    QString m_title;
    QString m_url;
    QString m_artist;
    QString m_album;
    QString m_stationName;
};

} // namespace Orvik

#endif
