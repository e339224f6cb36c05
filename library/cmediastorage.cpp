#include "library/cmediastorage.h"

#include "core/checkptr.h"
#include "library/clibrarylistorder.h"
#include "library/cmedialibraryfile.h"
#include "library/csqliterow.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace Orvik {

namespace {

const char SQL_DRIVER[] = "QSQLITE";
const char CONNECTION_NAME[] = "medialibrary.sqlite";

// The list statements: their rows come unordered, and CLibraryListOrder orders them. Each has the
// row's id in its first column and the name the list is ordered by in its second.
const char SELECT_ARTISTS[] = "select artists.id, artists.name from artists";
const char SELECT_ALBUMS[] = "select albums.id, albums.name from albums";
const char SELECT_ALBUMS_OF_SONGS[] =
    "select distinct songs.album_id, albums.name from songs left outer join artists on "
    "songs.artist_id = artists.id left outer join albums on songs.album_id = albums.id where ";
const char SELECT_SONGS[] =
    "select songs.id, songs.name, songs.uri, songs.artist_id, songs.album_id, artists.name, "
    "albums.name from songs left outer join artists on songs.artist_id = artists.id left outer "
    "join albums on songs.album_id = albums.id";
const int LIST_ID = 0;
const int LIST_NAME = 1;
// Conditions on a song's artist or album: by name, or the songs without one.
const char ARTIST_NAMED[] = "artists.name=?";
const char NO_ARTIST[] = "songs.artist_id=-1";
const char ALBUM_NAMED[] = "albums.name=?";
const char NO_ALBUM[] = "songs.album_id=-1";

// The statements of the writing path; each text names its prepared statement.
const QString FIND_SONG_BY_URI = QStringLiteral("select id from songs where uri=?");
const QString FIND_ALBUM = QStringLiteral("select id from albums where name=?");
const QString FIND_ARTIST = QStringLiteral("select id from artists where name=?");
const QString DELETE_SONG = QStringLiteral("delete from songs where id=?");
const QString INSERT_ARTIST = QStringLiteral("insert into artists (name) values (?)");
const QString INSERT_ALBUM = QStringLiteral("insert into albums (name) values (?)");
const QString INSERT_SONG =
    QStringLiteral("insert into songs (name, uri, artist_id, album_id) values (?, ?, ?, ?)");

// Song rows: id, name, uri, artist id, album id, artist name, album name.
enum SongColumn {
    SONG_ID = LIST_ID,
    SONG_NAME = LIST_NAME,
    SONG_URI = 2,
    SONG_ARTIST_ID = 3,
    SONG_ALBUM_ID = 4,
    SONG_ARTIST_NAME = 5,
    SONG_ALBUM_NAME = 6,
};

void logCritical(const QString& text)
{
    qCritical().noquote().nospace() << text;
}

bool createDatabase()
{
    QString fault;
    if (CMediaLibraryFile::createFromTemplate(&fault))
        return true;
    if (!fault.isEmpty())
        logCritical(QStringLiteral("CMediaStorage::createDatabase() ") + fault);
    return false;
}

void reportNotALibrary(const QString& reason)
{
    logCritical(QStringLiteral("CMediaStorage::openDatabase() not a media library database: ") +
                CMediaStorage::databasePath() + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

QString songsStatement(const QString& condition)
{
    const QString statement = QLatin1String(SELECT_SONGS);
    return condition.isEmpty() ? statement : statement + QStringLiteral(" where ") + condition;
}

// An empty name selects the songs without an artist (or album).
QString artistCondition(const QString& name)
{
    return QLatin1String(name.isEmpty() ? NO_ARTIST : ARTIST_NAMED);
}

QString albumCondition(const QString& name)
{
    return QLatin1String(name.isEmpty() ? NO_ALBUM : ALBUM_NAMED);
}

// The names a list statement compares with: an empty name selects the rows that carry -1
// instead, and is not bound.
QStringList boundNames(std::initializer_list<QString> names)
{
    QStringList bound;
    for (const QString& name : names) {
        if (!name.isEmpty())
            bound << name;
    }
    return bound;
}

// A row id read from a column; one that is no number is logged and refused.
bool readId(const QVariant& value, int* pId, const char* caller)
{
    bool ok = false;
    const int id = value.toInt(&ok);
    if (!ok) {
        logCritical(QLatin1String(caller) + QStringLiteral(" invalid id: ") + value.toString());
        return false;
    }
    *pId = id;
    return true;
}

// A row id read from a list row; a value that is no integer is taken as its text.
bool readId(const CSqliteRow& row, int column, int* pId, const char* caller)
{
    if (!row.isInteger(column))
        return readId(QVariant(row.text(column)), pId, caller);
    *pId = int(row.integer(column));
    return true;
}

// Maps an id and a name column onto an artist or album; the id must be a number.
bool mapNamedRecord(const CSqliteRow& row, CNamedRecord& record, int idColumn, int nameColumn,
                    const char* caller)
{
    int id = -1;
    if (!readId(row, idColumn, &id, caller))
        return false;
    record.setId(id);
    record.setName(row.text(nameColumn));
    return true;
}

// Puts the items at the given places, in that order, at the front of the list and drops the
// others. A list holds records through pointers, so this copies none of them.
template <class T>
void keepInOrder(QList<T>& items, const std::vector<int>& places)
{
    // Where each item has gone, and which item each place holds, as the swaps move them.
    std::vector<int> placeOf(size_t(items.size()));
    std::iota(placeOf.begin(), placeOf.end(), 0);
    std::vector<int> itemAt = placeOf;
    for (int place = 0; place < int(places.size()); ++place) {
        const int item = places[size_t(place)];
        const int from = placeOf[size_t(item)];
        const int displaced = itemAt[size_t(place)];
        items.swapItemsAt(place, from);
        itemAt[size_t(from)] = displaced;
        placeOf[size_t(displaced)] = from;
        itemAt[size_t(place)] = item;
        placeOf[size_t(item)] = place;
    }
    items.erase(items.begin() + int(places.size()), items.end());
}

} // namespace

CMediaStorage::CMediaStorage()
{
    // QtSql makes its registry of connections on first use and destroys it at exit in reverse
    // order of making. Made here, before this object is complete, it outlives the storage, whose
    // destructor closes and removes the connection even when it never opened one.
    QSqlDatabase::contains(QLatin1String(CONNECTION_NAME));
    openDatabase();
}

CMediaStorage::~CMediaStorage()
{
    closeDatabase();
}

QString CMediaStorage::databasePath()
{
    return CMediaLibraryFile::path();
}

bool CMediaStorage::isDatabaseReady() const
{
    return m_pDatabase && m_pDatabase->isValid() && m_pDatabase->isOpen();
}

void CMediaStorage::destroySingleton()
{
    closeDatabase();
}

void CMediaStorage::openDatabase()
{
    Q_ASSERT(m_pDatabase == nullptr);
    if (m_pDatabase)
        closeDatabase();
    if (!QFile::exists(databasePath())) {
        qDebug("CMediaStorage::openDatabase() creating database");
        if (!createDatabase()) {
            qCritical("CMediaStorage::openDatabase() failed to create database");
            return;
        }
    }
    m_pDatabase = new QSqlDatabase(
        QSqlDatabase::addDatabase(QLatin1String(SQL_DRIVER), QLatin1String(CONNECTION_NAME)));
    MD_CHECK_PTR(m_pDatabase);
    if (!m_pDatabase)
        return;
    m_pDatabase->setDatabaseName(databasePath());
    if (!m_pDatabase->open()) {
        if (QFileInfo(databasePath()).isDir())
            reportNotALibrary(QStringLiteral("it is a directory"));
        else
            logCritical(QStringLiteral("CMediaStorage::openDatabase() failed to open database: ") +
                        m_pDatabase->lastError().driverText());
        return;
    }
    QString damage;
    if (!CMediaLibraryFile::holdsLibrarySchema(connection(), &damage)) {
        reportNotALibrary(damage);
        m_pDatabase->close();
    }
}

void CMediaStorage::closeDatabase()
{
    m_statements.clear();
    forgetNameIds();
    if (m_pDatabase) {
        if (m_pDatabase->isOpen())
            m_pDatabase->close();
        delete m_pDatabase;
        m_pDatabase = nullptr;
    }
    QSqlDatabase::removeDatabase(QLatin1String(CONNECTION_NAME));
}

bool CMediaStorage::removeAllRecords()
{
    closeDatabase();
    QString fault;
    if (!CMediaLibraryFile::remove(&fault)) {
        logCritical(QStringLiteral("CMediaStorage::removeAllRecords ") + fault);
        return false;
    }
    openDatabase();
    return isDatabaseReady();
}

bool CMediaStorage::transaction()
{
    return isDatabaseReady() && m_pDatabase->transaction();
}

bool CMediaStorage::commit()
{
    if (isDatabaseReady() && m_pDatabase->commit())
        return true;
    forgetNameIds();
    return false;
}

bool CMediaStorage::rollback()
{
    forgetNameIds();
    return isDatabaseReady() && m_pDatabase->rollback();
}

void CMediaStorage::forgetNameIds()
{
    m_artistIds.clear();
    m_albumIds.clear();
}

bool CMediaStorage::addSong(const QString& artist, const QString& album, const QString& title,
                            const QString& uri)
{
    if (!isDatabaseReady())
        return false;
    int artistId = -1;
    int albumId = -1;
    if (!findArtist(artist, &artistId)) {
        qCritical("CMediaStorage::addSong failed to find artist");
        return false;
    }
    if (!findAlbum(album, &albumId)) {
        qCritical("CMediaStorage::addSong failed to find album");
        return false;
    }
    if (artistId == -1 && !artist.isEmpty() &&
        !insertName(m_artistIds, INSERT_ARTIST, artist, &artistId)) {
        qCritical("CMediaStorage::addSong failed to insert into artists");
        return false;
    }
    if (albumId == -1 && !album.isEmpty() &&
        !insertName(m_albumIds, INSERT_ALBUM, album, &albumId)) {
        qCritical("CMediaStorage::addSong failed to insert into albums");
        return false;
    }
    if (!insertSong(title, uri, artistId, albumId)) {
        qCritical("CMediaStorage::addSong failed to insert into songs");
        return false;
    }
    return true;
}

bool CMediaStorage::insertName(QHash<QString, int>& knownIds, const QString& sql,
                               const QString& name, int* pId)
{
    if (!execInsertSqlQuery(sql, pId, name))
        return false;
    knownIds.insert(name, *pId);
    return true;
}

// A song stored again under its uri replaces the stored row by a new row with a new id. The uri's
// unique index tells when there is a row to replace, so a new song, as every file of a scan is,
// takes one statement.
bool CMediaStorage::insertSong(const QString& title, const QString& uri, int artistId, int albumId)
{
    int songId = -1;
    const InsertResult result =
        insertRow(INSERT_SONG, &songId, {title, uri, artistId, albumId}, true);
    if (result != ROW_DUPLICATE)
        return result == ROW_INSERTED;
    if (!findSongByUri(uri, &songId)) {
        qCritical("CMediaStorage::addSong failed to find song");
        return false;
    }
    if (!deleteSongById(songId)) {
        qCritical("CMediaStorage::addSong failed to delete duplicate song");
        return false;
    }
    return execInsertSqlQuery(INSERT_SONG, &songId, title, uri, artistId, albumId);
}

bool CMediaStorage::findSongByUri(const QString& uri, int* pId)
{
    return findId(FIND_SONG_BY_URI, uri, pId, "CMediaStorage::findSongByUri");
}

bool CMediaStorage::findArtist(const QString& name, int* pId)
{
    return findName(m_artistIds, FIND_ARTIST, name, pId, "CMediaStorage::findArtist");
}

bool CMediaStorage::findAlbum(const QString& name, int* pId)
{
    return findName(m_albumIds, FIND_ALBUM, name, pId, "CMediaStorage::findAlbum");
}

bool CMediaStorage::findName(QHash<QString, int>& knownIds, const QString& sql,
                             const QString& name, int* pId, const char* caller)
{
    const auto known = knownIds.constFind(name);
    if (known != knownIds.constEnd() && isDatabaseReady()) {
        *pId = *known;
        return true;
    }
    if (!findId(sql, name, pId, caller))
        return false;
    if (*pId != -1)
        knownIds.insert(name, *pId);
    return true;
}

// The statements run on the connection that QtSql's SQLite driver holds.
sqlite3* CMediaStorage::connection() const
{
    const QVariant handle = m_pDatabase->driver()->handle();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

// A statement keeps the values bound at its last run; every caller binds all of its placeholders.
CSqliteStatement& CMediaStorage::preparedStatement(const QString& sql)
{
    std::unique_ptr<CSqliteStatement>& statement = m_statements[sql];
    if (!statement)
        statement = std::make_unique<CSqliteStatement>(connection(), sql);
    return *statement;
}

// An empty key names nothing (the -1 rule) and needs no query.
bool CMediaStorage::findId(const QString& sql, const QString& key, int* pId, const char* caller)
{
    if (!isDatabaseReady())
        return false;
    *pId = -1;
    if (key.isEmpty())
        return true;
    CSqliteStatement& query = preparedStatement(sql);
    query.bind(0, key);
    if (!query.exec()) {
        logCritical(QLatin1String(caller) + QStringLiteral(" failed to execute query ") +
                    query.errorText());
        return false;
    }
    return !query.result().isValid() || readId(query.result(), pId, caller);
}

bool CMediaStorage::deleteSongById(int id)
{
    if (!isDatabaseReady())
        return false;
    CSqliteStatement& query = preparedStatement(DELETE_SONG);
    query.bind(0, id);
    if (!query.exec()) {
        forgetNameIds();
        logCritical(QStringLiteral("CMediaStorage::deleteSongById failed to execute query ") +
                    query.errorText());
        return false;
    }
    return true;
}

bool CMediaStorage::execInsertSqlQuery(const QString& sql, int* pLastId, const QVariant& value0,
                                       const QVariant& value1, const QVariant& value2,
                                       const QVariant& value3)
{
    return insertRow(sql, pLastId, {value0, value1, value2, value3}, false) == ROW_INSERTED;
}

// Binds the values in order, skipping the invalid ones. A row that would break a unique index is
// refused without a message when the caller expects duplicates and replaces them itself.
CMediaStorage::InsertResult CMediaStorage::insertRow(const QString& sql, int* pLastId,
                                                     std::initializer_list<QVariant> values,
                                                     bool duplicateExpected)
{
    if (!isDatabaseReady())
        return ROW_FAILED;
    CSqliteStatement& query = preparedStatement(sql);
    int position = 0;
    for (const QVariant& value : values)
        query.bind(position++, value);
    if (!query.exec()) {
        if (duplicateExpected && query.brokeUniqueness())
            return ROW_DUPLICATE;
        // A failed write may have undone more than itself: the known ids may be gone.
        forgetNameIds();
        logCritical(QStringLiteral("CMediaStorage::execInsertSqlQuery failed to exec query: ") +
                    query.errorText());
        return ROW_FAILED;
    }
    bool ok = false;
    *pLastId = QVariant(query.lastInsertId()).toInt(&ok);
    if (!ok) {
        qCritical("CMediaStorage::execInsertSqlQuery failed to get last inserted id");
        return ROW_FAILED;
    }
    return ROW_INSERTED;
}

bool CMediaStorage::retrieveArtists(QList<CArtist>& artists, int limit, int offset)
{
    return doRetrieveArtists({QLatin1String(SELECT_ARTISTS), {}, limit, offset}, artists);
}

bool CMediaStorage::retrieveAlbums(QList<CAlbum>& albums, int limit, int offset)
{
    return doRetrieveAlbums({QLatin1String(SELECT_ALBUMS), {}, limit, offset}, albums);
}

bool CMediaStorage::retrieveAlbumsByArtist(QList<CAlbum>& albums, const QString& artistName,
                                           int limit, int offset)
{
    return doRetrieveAlbums({QLatin1String(SELECT_ALBUMS_OF_SONGS) + artistCondition(artistName),
                             boundNames({artistName}), limit, offset},
                            albums);
}

bool CMediaStorage::retrieveSongs(QList<CSong>& songs, int limit, int offset)
{
    return doRetrieveSongs({songsStatement(QString()), {}, limit, offset}, songs);
}

bool CMediaStorage::retrieveSongsByAlbum(QList<CSong>& songs, const QString& albumName, int limit,
                                         int offset)
{
    return doRetrieveSongs(
        {songsStatement(albumCondition(albumName)), boundNames({albumName}), limit, offset}, songs);
}

bool CMediaStorage::retrieveSongsByArtist(QList<CSong>& songs, const QString& artistName, int limit,
                                          int offset)
{
    return doRetrieveSongs(
        {songsStatement(artistCondition(artistName)), boundNames({artistName}), limit, offset},
        songs);
}

bool CMediaStorage::retrieveSongsByArtistAndAlbum(QList<CSong>& songs, const QString& artistName,
                                                  const QString& albumName, int limit, int offset)
{
    const QString condition =
        artistCondition(artistName) + QStringLiteral(" and ") + albumCondition(albumName);
    return doRetrieveSongs(
        {songsStatement(condition), boundNames({artistName, albumName}), limit, offset}, songs);
}

// Reads the rows of a list statement into records as they come, then appends the records of the
// page wanted in list order. A row that does not map is logged and skipped; it keeps its place.
template <class Record, class MapRow>
bool CMediaStorage::readList(const ListQuery& query, QList<Record>& records, MapRow mapRow,
                             const char* caller, const char* rowFailure)
{
    if (!isDatabaseReady())
        return false;
    CSqliteStatement& statement = preparedStatement(query.sql);
    for (int position = 0; position < query.names.size(); ++position)
        statement.bind(position, query.names.at(position));
    QList<Record> read;
    std::vector<bool> mapped;
    CLibraryListOrder order;
    const bool ran = statement.readRows([&](const CSqliteRow& row) {
        order.add(row, LIST_NAME, LIST_ID);
        read.append(Record());
        mapped.push_back(mapRow(row, read.last()));
        if (!mapped.back())
            logCritical(QLatin1String(caller) + QLatin1Char(' ') + QLatin1String(rowFailure));
    });
    if (!ran) {
        logCritical(QLatin1String(caller) + QStringLiteral(" failed to execute query ") +
                    statement.errorText());
        return false;
    }
    std::vector<int> listed = order.page(query.limit, query.offset);
    listed.erase(std::remove_if(listed.begin(), listed.end(),
                                [&mapped](int row) { return !mapped[size_t(row)]; }),
                 listed.end());
    keepInOrder(read, listed);
    records.append(read);
    return true;
}

bool CMediaStorage::doRetrieveArtists(const ListQuery& query, QList<CArtist>& artists)
{
    return readList(
        query, artists,
        [this](const CSqliteRow& row, CArtist& artist) {
            return retrieveArtistFromQuery(row, artist, LIST_ID, LIST_NAME);
        },
        "CMediaStorage::doRetrieveArtists", "failed to retrieve artist");
}

bool CMediaStorage::doRetrieveAlbums(const ListQuery& query, QList<CAlbum>& albums)
{
    return readList(
        query, albums,
        [this](const CSqliteRow& row, CAlbum& album) {
            return retrieveAlbumFromQuery(row, album, LIST_ID, LIST_NAME);
        },
        "CMediaStorage::doRetrieveAlbums", "failed to retrieve album");
}

bool CMediaStorage::doRetrieveSongs(const ListQuery& query, QList<CSong>& songs)
{
    return readList(
        query, songs,
        [this](const CSqliteRow& row, CSong& song) { return retrieveSongFromQuery(row, song); },
        "CMediaStorage::doRetrieveSongs", "failed to retrieve song");
}

bool CMediaStorage::retrieveArtistFromQuery(const CSqliteRow& row, CArtist& artist, int idColumn,
                                            int nameColumn)
{
    return mapNamedRecord(row, artist, idColumn, nameColumn,
                          "CMediaStorage::retrieveArtistFromQuery");
}

bool CMediaStorage::retrieveAlbumFromQuery(const CSqliteRow& row, CAlbum& album, int idColumn,
                                           int nameColumn)
{
    return mapNamedRecord(row, album, idColumn, nameColumn,
                          "CMediaStorage::retrieveAlbumFromQuery");
}

bool CMediaStorage::retrieveSongFromQuery(const CSqliteRow& row, CSong& song)
{
    int id = -1;
    if (!readId(row, SONG_ID, &id, "CMediaStorage::retrieveSongFromQuery"))
        return false;
    song.setId(id);
    CArtist artist;
    if (!retrieveArtistFromQuery(row, artist, SONG_ARTIST_ID, SONG_ARTIST_NAME)) {
        qCritical("CMediaStorage::retrieveSongFromQuery failed to retrieve artist");
        return false;
    }
    CAlbum album;
    if (!retrieveAlbumFromQuery(row, album, SONG_ALBUM_ID, SONG_ALBUM_NAME)) {
        qCritical("CMediaStorage::retrieveSongFromQuery failed to retrieve album");
        return false;
    }
    song.setArtist(artist);
    song.setAlbum(album);
    song.setName(row.text(SONG_NAME));
    song.setUri(row.text(SONG_URI));
    return true;
}

} // namespace Orvik
