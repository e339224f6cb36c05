/*
 * Collects metadata changes into batches. Each setter goes through update, which writes only a
 * value that differs and marks its flag. notify emits the gathered flags once and forgets them.
 */
#include "mediaplayer/cmediametadata.h"

namespace Orvik {

CMediaMetadata::CMediaMetadata(QObject* parent)
    : QObject(parent)
{
    // Under both spellings that signal signatures use, for queued connections and spies.
    qRegisterMetaType<MetadataFlags>("Orvik::CMediaMetadata::MetadataFlags");
    qRegisterMetaType<MetadataFlags>("CMediaMetadata::MetadataFlags");
}

template <class T>
void CMediaMetadata::update(T* pField, const T& value, MetadataFlag flag)
{
    // An equal value sets no flag, so setting the same title again announces nothing.
    if (*pField == value)
        return;
    *pField = value;
    // For example, a changed title and a changed artist give 8 | 16 = 24, and both are emitted by
    // one notify.
    m_changed |= flag;
}

void CMediaMetadata::setDuration(int duration)
{
    update(&m_duration, duration, METADATA_DURATION);
}

void CMediaMetadata::setMediaType(int mediaType)
{
    update(&m_mediaType, mediaType, METADATA_MEDIATYPE);
}

void CMediaMetadata::setSeekable(int seekable)
{
    update(&m_seekable, seekable, METADATA_SEEKABLE);
}

void CMediaMetadata::setTitle(const QString& title)
{
    update(&m_title, title, METADATA_TITLE);
}

void CMediaMetadata::setArtist(const QString& artist)
{
    update(&m_artist, artist, METADATA_ARTIST);
}

void CMediaMetadata::setAlbum(const QString& album)
{
    update(&m_album, album, METADATA_ALBUM);
}

void CMediaMetadata::notify()
{
    const MetadataFlags changed = m_changed;
    // Cleared before emitting, so setters called from a slot during the emission start a new
    // batch.
    m_changed = MetadataFlags();
    if (changed)
        emit onMetadata(changed);
}

void CMediaMetadata::clear()
{
    m_mediaType = MEDIATYPE_UNKNOWN;
    m_seekable = SEEKABLE_UNKNOWN;
    m_duration = 0;
    // Pending flags are dropped as well, so the reset values are announced only if they are later
    // set to something different.
    m_changed = MetadataFlags();
}

} // namespace Orvik
