/*
 * Declares a song record whose title, artist and album are fixed at construction and only read
 * afterwards.
 */
#ifndef ORVIK_CLYRICHEADER_H
#define ORVIK_CLYRICHEADER_H

#include <QMetaType>
#include <QString>

namespace Orvik {

// One song found by a lyrics search.
class CLyricHeader
{
public:
    CLyricHeader();
    CLyricHeader(const QString& title, const QString& artist, const QString& album);
    CLyricHeader(const CLyricHeader& other);
    CLyricHeader& operator=(const CLyricHeader& other);
    virtual ~CLyricHeader();

    const QString& getTitle() const { return m_title; }
    const QString& getArtist() const { return m_artist; }
    const QString& getAlbum() const { return m_album; }

private:
    QString m_title;
    QString m_artist;
    QString m_album;
};

} // namespace Orvik

// Lets the record be held in a QVariant, which relies on the public default constructor, copy and
// destructor above.
Q_DECLARE_METATYPE(Orvik::CLyricHeader)

#endif
