#ifndef ORVIK_CSONG_H
#define ORVIK_CSONG_H

#include "library/calbum.h"
#include "library/cartist.h"

#include <QMetaType>
#include <QString>

namespace Orvik {

// A song of the media library: its row id in table songs, its stored title (may be empty), its
// "file://" address, and its artist and album by value.
class CSong
{
public:
    CSong();
    CSong(const CSong& other) = default;
    CSong& operator=(const CSong& other) = default;
    virtual ~CSong() = default;

    int id() const { return m_id; }
    const QString& name() const { return m_name; }
    const QString& uri() const { return m_uri; }
    const CArtist& artist() const { return m_artist; }
    const CAlbum& album() const { return m_album; }

    void setId(int id) { m_id = id; }
    void setName(const QString& name) { m_name = name; }
    void setUri(const QString& uri) { m_uri = uri; }
    void setArtist(const CArtist& artist) { m_artist = artist; }
    void setAlbum(const CAlbum& album) { m_album = album; }

private:
    int m_id = -1;
    QString m_name;
    QString m_uri;
    CArtist m_artist;
    CAlbum m_album;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CSong)

#endif
