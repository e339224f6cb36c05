#ifndef ORVIK_LIBRARY_CMEDIAMETADATA_H
#define ORVIK_LIBRARY_CMEDIAMETADATA_H

#include <QObject>
#include <QString>

class QFile;

namespace TagLib {
class File;
class String;
class Tag;
} // namespace TagLib

namespace Orvik {

// The tags of one media file as the library stores them, read with TagLib. Tag texts stored in
// 8 bits that hold at least one non-ASCII character are taken as bytes of the given code page
// (Windows Cyrillic by default); texts stored in a Unicode encoding are taken as they are. A
// missing artist or title is taken from a file name of the form "artist-title", read as a file
// manager shows it. Genre, comment, year and track are read with the rest; the library stores
// only title, artist and album.
class CMediaMetaData : public QObject
{
    Q_OBJECT

public:
    explicit CMediaMetaData(QFile& file, QObject* parent = nullptr);
    CMediaMetaData(QFile& file, const QString& codecName, QObject* parent = nullptr);
    explicit CMediaMetaData(QObject* parent = nullptr);
    CMediaMetaData(const QString& codecName, QObject* parent);

    void load(QFile& file);
    // Reads the file at a path spelt as the file system spells it; false when there is no file.
    bool load(const QByteArray& path);
    // Underscores to blanks, white space simplified, lower case: the form the library stores.
    void normalizeAll();
    static QString normalize(const QString& text);

    const QString& title() const { return m_title; }
    const QString& artist() const { return m_artist; }
    const QString& album() const { return m_album; }

private:
    void clear();
    bool parseFileName(const QString& path);
    void readTag(const TagLib::Tag& tag, TagLib::File* pFile);
    QString fromTagLibString(const TagLib::String& text, TagLib::File* pFile,
                             const char* frameId) const;

    QString m_codecName;
    QString m_title;
    QString m_artist;
    QString m_album;
    QString m_genre;
    QString m_comment;
    unsigned int m_year = 0;
    unsigned int m_track = 0;
};

} // namespace Orvik

#endif
