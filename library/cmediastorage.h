#ifndef ORVIK_CMEDIASTORAGE_H
#define ORVIK_CMEDIASTORAGE_H

#include "core/csingleton.h"
#include "library/calbum.h"
#include "library/cartist.h"
#include "library/csong.h"
#include "library/csqlitestatement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <memory>

class QSqlDatabase;

namespace Orvik {

class CSqliteRow;

// The media library: one SQLite file under the user's documents folder, made from an empty
// template compiled into the program and rebuilt from it before every scan. The scanner fills it
// inside one transaction; the library lists read sorted artists, albums and songs from it, with
// empty names last. An empty artist or album name is never stored: such a song carries -1.
// Every operation answers false while the database is not ready; a file at the library's path
// that holds no library (damaged, or a directory) is reported when opened and left closed.
class CMediaStorage : public CSingleton<CMediaStorage>
{
    Q_OBJECT
    friend class CSingleton<CMediaStorage>;

public:
    static QString databasePath();

    bool isDatabaseReady() const;
    // Closes the database, deletes its file and makes it anew from the template.
    bool removeAllRecords();

    bool transaction();
    bool commit();
    bool rollback();

    // Stores a song, adding its artist and album when they are new; a song already stored under
    // this uri is replaced by a new row.
    bool addSong(const QString& artist, const QString& album, const QString& title,
                 const QString& uri);
    bool findSongByUri(const QString& uri, int* pId);
    bool findArtist(const QString& name, int* pId);
    bool findAlbum(const QString& name, int* pId);
    bool deleteSongById(int id);
    bool execInsertSqlQuery(const QString& sql, int* pLastId, const QVariant& value0,
                            const QVariant& value1 = QVariant(),
                            const QVariant& value2 = QVariant(),
                            const QVariant& value3 = QVariant());

    // The readers append to the list; a limit of -1 means no limit. An empty name selects the
    // songs without an artist (or album).
    bool retrieveArtists(QList<CArtist>& artists, int limit, int offset);
    bool retrieveAlbums(QList<CAlbum>& albums, int limit, int offset);
    bool retrieveAlbumsByArtist(QList<CAlbum>& albums, const QString& artistName, int limit,
                                int offset);
    bool retrieveSongs(QList<CSong>& songs, int limit, int offset);
    bool retrieveSongsByAlbum(QList<CSong>& songs, const QString& albumName, int limit, int offset);
    bool retrieveSongsByArtist(QList<CSong>& songs, const QString& artistName, int limit,
                               int offset);
    // The songs of one artist on one album: an album name is no album of that artist alone.
    bool retrieveSongsByArtistAndAlbum(QList<CSong>& songs, const QString& artistName,
                                       const QString& albumName, int limit, int offset);

protected:
    void destroySingleton() override;

private:
    CMediaStorage();
    ~CMediaStorage() override;

    void openDatabase();
    void closeDatabase();

    sqlite3* connection() const;
    CSqliteStatement& preparedStatement(const QString& sql);
    bool findId(const QString& sql, const QString& key, int* pId, const char* caller);
    bool findName(QHash<QString, int>& knownIds, const QString& sql, const QString& name, int* pId,
                  const char* caller);
    void forgetNameIds();
    bool insertName(QHash<QString, int>& knownIds, const QString& sql, const QString& name,
                    int* pId);
    bool insertSong(const QString& title, const QString& uri, int artistId, int albumId);
    enum InsertResult { ROW_INSERTED, ROW_DUPLICATE, ROW_FAILED };
    InsertResult insertRow(const QString& sql, int* pLastId,
                           std::initializer_list<QVariant> values, bool duplicateExpected);
    // A list statement, the names it compares with (bound in order) and the page of rows wanted.
    struct ListQuery
    {
        QString sql;
        QStringList names;
        int limit;
        int offset;
    };
    // Every list is read here: its rows in list order, each made a record by mapRow.
    template <class Record, class MapRow>
    bool readList(const ListQuery& query, QList<Record>& records, MapRow mapRow,
                  const char* caller, const char* rowFailure);

    bool doRetrieveArtists(const ListQuery& query, QList<CArtist>& artists);
    bool doRetrieveAlbums(const ListQuery& query, QList<CAlbum>& albums);
    bool doRetrieveSongs(const ListQuery& query, QList<CSong>& songs);
    bool retrieveArtistFromQuery(const CSqliteRow& row, CArtist& artist, int idColumn,
                                 int nameColumn);
    bool retrieveAlbumFromQuery(const CSqliteRow& row, CAlbum& album, int idColumn, int nameColumn);
    bool retrieveSongFromQuery(const CSqliteRow& row, CSong& song);

    QSqlDatabase* m_pDatabase = nullptr;
    // The statements, each prepared once while the database is open: a scan runs those of the
    // writing path several times for every file, and each list page runs one of the lists'.
    std::map<QString, std::unique_ptr<CSqliteStatement>> m_statements;
    // The ids of the artist and album names met since the database was opened: rows of these
    // tables are never removed, so an id stays true until the file is closed or a write is
    // undone. A scan meets each name many times, and artists.name has no index.
    QHash<QString, int> m_artistIds;
    QHash<QString, int> m_albumIds;
};

} // namespace Orvik

#endif
