#ifndef ORVIK_CMEDIAMETADATA_H
#define ORVIK_CMEDIAMETADATA_H

#include <QObject>
#include <QString>

namespace Orvik {

// What the playing stream reports, with the fields changed since the last notification. A player
// sets a batch of fields and calls notify() once; setters never emit.
class CMediaMetadata : public QObject
{
    Q_OBJECT

public:
    enum MetadataFlag {
        METADATA_DURATION = 1,
        METADATA_MEDIATYPE = 2,
        METADATA_SEEKABLE = 4,
        METADATA_TITLE = 8,
        METADATA_ARTIST = 16,
        METADATA_ALBUM = 32,
    };
    Q_DECLARE_FLAGS(MetadataFlags, MetadataFlag)
    Q_FLAG(MetadataFlags)

    enum MediaType { MEDIATYPE_UNKNOWN = 0, MEDIATYPE_AUDIO = 1, MEDIATYPE_VIDEO = 2 };
    enum Seekable { SEEKABLE_UNKNOWN = 0, SEEKABLE_YES = 1, SEEKABLE_NO = 2 };

    explicit CMediaMetadata(QObject* parent = nullptr);

    int mediaType() const { return m_mediaType; }
    int seekable() const { return m_seekable; }
    int duration() const { return m_duration; }
    const QString& title() const { return m_title; }
    const QString& artist() const { return m_artist; }
    const QString& album() const { return m_album; }

    void setDuration(int duration);
    void setMediaType(int mediaType);
    void setSeekable(int seekable);
    void setTitle(const QString& title);
    void setArtist(const QString& artist);
    void setAlbum(const QString& album);

    // Announces the changed fields, if any, and forgets them.
    void notify();
    // Back to unknown type, seekability and duration; the texts stay.
    void clear();

signals:
    void onMetadata(Orvik::CMediaMetadata::MetadataFlags metadataFlags);

private:
    template <class T>
    void update(T* pField, const T& value, MetadataFlag flag);

    int m_mediaType = MEDIATYPE_UNKNOWN;
    int m_seekable = SEEKABLE_UNKNOWN;
    int m_duration = 0;
    MetadataFlags m_changed;
    QString m_title;
    QString m_artist;
    QString m_album;
};

} // namespace Orvik

Q_DECLARE_OPERATORS_FOR_FLAGS(Orvik::CMediaMetadata::MetadataFlags)

#endif
