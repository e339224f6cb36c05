#ifndef ORVIK_CCATALOGUEREADER_H
#define ORVIK_CCATALOGUEREADER_H

#include "services/ccataloguesong.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvik {

// Reads the song catalogue file (format in services/README.md): "key: value" lines that open an
// artist, an album or a song and give their details, and "timed:" or "lines:" sections of lyric
// lines that run to the next blank line.
class CCatalogueReader
{
public:
    // False with error() naming file and line when the text breaks the format.
    bool read(const QString& path);

    const QList<CCatalogueSong>& songs() const { return m_songs; }
    const QString& error() const { return m_error; }

private:
    enum Section { SECTION_KEYS, SECTION_TIMED, SECTION_UNTIMED };

    bool readLine(const QString& line);
    bool readKey(const QString& key, const QString& value);
    bool readAlbumDetail(const QString& key, const QString& value);
    bool readLyricLine(const QString& line);
    bool readVideo(const QString& value);
    bool startSection(Section section);
    CCatalogueSong* currentSong();
    bool fail(const QString& message);

    QList<CCatalogueSong> m_songs;
    CCatalogueSong m_album;  // the details that the next song takes over
    Section m_section = SECTION_KEYS;
    QString m_path;
    int m_lineNumber = 0;
    QString m_error;
};

} // namespace Orvik

#endif
