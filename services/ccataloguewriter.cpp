/*
 * Fills a fresh SQLite database from the catalogue and the gazetteer places inside one
 * transaction: the schema, then songs with their lyric lines and videos, the plain tables, places
 * and map plays with their spatial points, and last the secondary indexes and the full-text index.
 * Each insert prepares its own statement; the first failure stops the write and leaves in m_error
 * a message naming the row at fault. Ids are given here: songs count from 1, line ids are songId *
 * MAX_LINES plus the line's position, places number by population, and plays count from 1 with the
 * same id in play_points.
 */
#include "services/ccataloguewriter.h"

#include "services/cdemolisteners.h"
#include "services/clyricsearchresult.h"
#include "services/cmediapaths.h"
#include "services/cnearestplays.h"
#include "services/cplaceresults.h"
#include "services/textkeys.h"

#include <algorithm>

namespace Orvik {

namespace {

// Journalling and syncing are off, so an interrupted write leaves the file unusable; lines_index
// reads its text from lines by id and is filled only by the rebuild at the end of write().
const char* const SCHEMA = R"(
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE songs(id INTEGER PRIMARY KEY, artist TEXT NOT NULL, artist_key TEXT NOT NULL,
  album TEXT NOT NULL, album_key TEXT NOT NULL, title TEXT NOT NULL, title_key TEXT NOT NULL,
  genre TEXT NOT NULL, year INTEGER NOT NULL, art INTEGER NOT NULL,
  result_xml TEXT NOT NULL) STRICT;
CREATE INDEX songs_by_name ON songs(artist_key, title_key);
CREATE TABLE lines(id INTEGER PRIMARY KEY, song_id INTEGER NOT NULL, timing INTEGER,
  text TEXT NOT NULL, result_xml TEXT NOT NULL) STRICT;
CREATE INDEX lines_by_song ON lines(song_id, id);
CREATE VIRTUAL TABLE lines_index USING fts5(text, content='lines', content_rowid='id',
  tokenize='unicode61 remove_diacritics 2');
CREATE TABLE videos(id TEXT PRIMARY KEY, song_id INTEGER NOT NULL, title TEXT NOT NULL,
  views INTEGER NOT NULL, rating REAL NOT NULL, seconds INTEGER NOT NULL,
  thumbnail INTEGER NOT NULL) STRICT;
CREATE INDEX videos_by_song ON videos(song_id);
CREATE TABLE adverts(id INTEGER PRIMARY KEY, provider TEXT NOT NULL, text TEXT NOT NULL,
  picture TEXT NOT NULL, video_id TEXT NOT NULL) STRICT;
CREATE TABLE places(id INTEGER PRIMARY KEY, label_key TEXT NOT NULL,
  result_xml TEXT NOT NULL) STRICT;
CREATE TABLE plays(id INTEGER PRIMARY KEY, latitude REAL NOT NULL, longitude REAL NOT NULL,
  artist_key TEXT NOT NULL, title_key TEXT NOT NULL, point_xml TEXT NOT NULL,
  picture_path TEXT NOT NULL) STRICT;
CREATE VIRTUAL TABLE play_points USING rtree(id, x0, x1, y0, y1, z0, z1);
CREATE TABLE genres(name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE) STRICT;
CREATE TABLE stations(id INTEGER PRIMARY KEY, name TEXT NOT NULL, genre TEXT NOT NULL,
  bit_rate INTEGER NOT NULL, listeners INTEGER NOT NULL, genre_key TEXT NOT NULL,
  name_key TEXT NOT NULL) STRICT;
)";

// Made once the rows are in: sorting them once costs less than keeping an index in order.
const char* const INDEXES = R"(
CREATE INDEX places_by_label ON places(label_key);
CREATE INDEX plays_by_artist ON plays(artist_key, title_key, latitude, longitude);
CREATE INDEX plays_by_title ON plays(title_key, latitude, longitude);
)";

// A place as the place search names it, in full: the name, the state (unless that only repeats
// the name or the country) and the country, as in "Moscow, Idaho, United States" beside "Moscow,
// Russia" and "Taipei, Taiwan".
QString placeLabel(const CGazetteer::Place& place)
{
    // Example: name Moscow, state Idaho, country United States gives "Moscow, Idaho, United
    // States"; a state whose placeKey equals that of the name or country is dropped, and an empty
    // country adds nothing.
    QStringList parts{place.name};
    const QString stateKey = placeKey(place.state);
    if (!stateKey.isEmpty() && stateKey != placeKey(place.name)
        && stateKey != placeKey(place.country))
        parts << place.state;
    if (!place.country.isEmpty())
        parts << place.country;
    return parts.join(QStringLiteral(", "));
}

} // namespace

CCatalogueWriter::CCatalogueWriter(CSqlConnection* pConnection)
    : m_pConnection(pConnection)
{
}

bool CCatalogueWriter::write(const CCatalogue& catalogue, const QList<CCatalogueSong>& songs,
                             const QList<CGazetteer::Place>& places)
{
    // Every insert after BEGIN joins one transaction instead of committing on its own.
    if (!exec(SCHEMA) || !exec("BEGIN"))
        return false;
    qint64 songId = 0;
    for (const CCatalogueSong& song : songs) {
        // Song ids start at 1 in the order of songs; writeLines derives its line id ranges from
        // them.
        if (!writeSong(song, ++songId))
            return false;
    }
    // Rebuilt in one go, the index comes out in several segments; merged into one, a phrase
    // query reads one list of lines per word instead of one per segment.
    return writeTables(catalogue) && writePlaces(places)
           && writePlays(catalogue.plays + CDemoListeners::around(places, catalogue))
           && exec(INDEXES) && exec("INSERT INTO lines_index(lines_index) VALUES('rebuild')")
           && exec("INSERT INTO lines_index(lines_index) VALUES('optimize')") && exec("COMMIT");
}

bool CCatalogueWriter::writeSong(const CCatalogueSong& song, qint64 songId)
{
    CSqlStatement insert = m_pConnection->prepare(
        "INSERT INTO songs(id, artist, artist_key, album, album_key, title, title_key, genre, "
        "year, art, result_xml) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each name is stored beside its matchKey, which the songs_by_name index covers.
    insert.bind(1, songId).bind(2, song.artist).bind(3, matchKey(song.artist));
    insert.bind(4, song.album).bind(5, matchKey(song.album));
    insert.bind(6, song.title).bind(7, matchKey(song.title)).bind(8, song.genre);
    insert.bind(9, qint64(song.year)).bind(10, qint64(song.art));
    // The song's XML is built once and reused in the result of each of its lines.
    const QString songElements = CLyricSearchResult::songElements(song, songId);
    insert.bind(11, songElements);
    return run(insert, song.title) && writeLines(song, songId, songElements)
           && writeVideos(song, songId);
}

bool CCatalogueWriter::writeLines(const CCatalogueSong& song, qint64 songId,
                                  const QString& songElements)
{
    // At most MAX_LINES - 1 lines, so a song's line ids stay below songId * MAX_LINES + MAX_LINES,
    // where the next song's ids begin.
    if (song.lines.size() >= MAX_LINES) {
        m_error = QStringLiteral("%1 has too many lines").arg(song.title);
        return false;
    }
    qint64 lineId = songId * MAX_LINES;
    for (const CCatalogueSong::Line& line : song.lines) {
        CSqlStatement insert = m_pConnection->prepare(
            "INSERT INTO lines(id, song_id, timing, text, result_xml) VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, lineId).bind(2, songId).bind(4, line.text);
        insert.bind(5, CLyricSearchResult::result(songElements, line.text, songId, lineId++));
        // Parameter 3 stays unbound for untimed lines, and SQLite stores an unbound parameter as
        // NULL.
        if (line.timing != CCatalogueSong::UNTIMED)
            insert.bind(3, qint64(line.timing));
        if (!run(insert, line.text))
            return false;
    }
    return true;
}

bool CCatalogueWriter::writeVideos(const CCatalogueSong& song, qint64 songId)
{
    for (const CCatalogueSong::Video& video : song.videos) {
        CSqlStatement insert = m_pConnection->prepare(
            "INSERT INTO videos(id, song_id, title, views, rating, seconds, thumbnail) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, video.id).bind(2, songId).bind(3, video.title).bind(4, video.views);
        insert.bind(5, video.rating).bind(6, qint64(video.seconds));
        insert.bind(7, qint64(video.thumbnail));
        if (!run(insert, video.id))
            return false;
    }
    return true;
}

bool CCatalogueWriter::writeTables(const CCatalogue& catalogue)
{
    using C = CCatalogue;
    // Adverts bind their cells and no keys, letting SQLite number their ids; genres add the name
    // key; stations add the genre key, then the name key, in the column order of each INSERT.
    return writeRows("adverts",
                     "INSERT INTO adverts(provider, text, picture, video_id) VALUES (?, ?, ?, ?)",
                     catalogue.adverts, {})
           && writeRows("genres", "INSERT INTO genres(name, name_key) VALUES (?, ?)",
                        catalogue.genres, {C::GENRE_NAME})
           && writeRows("stations",
                        "INSERT INTO stations(id, name, genre, bit_rate, listeners, genre_key, "
                        "name_key) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        catalogue.stations, {C::STATION_GENRE, C::STATION_NAME});
}

// The places go in by population, the most populous first, so that their ids rank them.
bool CCatalogueWriter::writePlaces(QList<CGazetteer::Place> places)
{
    // The stable sort keeps the gazetteer order among equal populations, so ties get the same ids
    // on every run.
    std::stable_sort(places.begin(), places.end(),
                     [](const CGazetteer::Place& a, const CGazetteer::Place& b) {
                         return a.population > b.population;
                     });
    for (const CGazetteer::Place& place : places) {
        const QString label = placeLabel(place);
        CSqlStatement insert =
            m_pConnection->prepare("INSERT INTO places(label_key, result_xml) VALUES (?, ?)");
        // The key comes from the full label, with state and country, not from the bare name.
        insert.bind(1, placeKey(label));
        insert.bind(2, CPlaceResults::location(label, place.latitude, place.longitude));
        if (!run(insert, label))
            return false;
    }
    return true;
}

// The plays, and each one's point in space in the spatial index of the marker search. A
// position that does not convert stops the write with the row named.
bool CCatalogueWriter::writePlays(const QList<QStringList>& plays)
{
    using C = CCatalogue;
    qint64 id = 0;
    for (const QStringList& play : plays) {
        bool latitudeRead = false;
        bool longitudeRead = false;
        // Both coordinates are checked before the insert, so a bad row inserts nothing of its own.
        const double latitude = play[C::PLAY_LATITUDE].toDouble(&latitudeRead);
        const double longitude = play[C::PLAY_LONGITUDE].toDouble(&longitudeRead);
        if (!latitudeRead || !longitudeRead) {
            m_error = QStringLiteral("not a position (plays: %1)").arg(play.join(" | "));
            return false;
        }
        const QString picture = play[C::PLAY_PICTURE];
        CSqlStatement insert = m_pConnection->prepare(
            "INSERT INTO plays(id, latitude, longitude, artist_key, title_key, point_xml, "
            "picture_path) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Ids count from 1 over catalogue plays and demo listeners together; writePlayPoint stores
        // the point under the same id.
        insert.bind(1, ++id).bind(2, latitude).bind(3, longitude);
        insert.bind(4, matchKey(play[C::PLAY_ARTIST])).bind(5, matchKey(play[C::PLAY_TITLE]));
        insert.bind(6, CPlaceResults::mapPoint(latitude, longitude, play[C::PLAY_TITLE],
                                               play[C::PLAY_ARTIST], play[C::PLAY_HANDLE]));
        // An empty picture name stores an empty value instead of a bare "/media/" prefix.
        insert.bind(7, picture.isEmpty() ? QString()
                                         : QStringLiteral("/media/")
                                               + CMediaPaths::userPicture(picture));
        if (!run(insert, play.join(" | ")) || !writePlayPoint(id, latitude, longitude))
            return false;
    }
    return true;
}

bool CCatalogueWriter::writePlayPoint(qint64 id, double latitude, double longitude)
{
    CSqlStatement insert =
        m_pConnection->prepare("INSERT INTO play_points VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Each rtree row is a box; giving each axis the same minimum and maximum makes it a single
    // point. Columns alternate minimum and maximum: axis 0 binds 2 and 3, axis 1 binds 4 and 5.
    const CNearestPlays::SpacePoint point = CNearestPlays::spacePoint(latitude, longitude);
    insert.bind(1, id);
    for (int axis = 0; axis < CNearestPlays::AXES; ++axis)
        insert.bind(2 + 2 * axis, point[size_t(axis)]).bind(3 + 2 * axis, point[size_t(axis)]);
    return run(insert, QStringLiteral("play %1").arg(id));
}

// Binds the cells of each row in order, then the match keys of the key columns.
bool CCatalogueWriter::writeRows(const char* table, const char* sql,
                                 const QList<QStringList>& rows, const QList<int>& keyColumns)
{
    for (const QStringList& row : rows) {
        CSqlStatement insert = m_pConnection->prepare(sql);
        // Parameter numbers run on from the last cell, so in sql the key placeholders must come
        // after those of the cells.
        int index = 0;
        for (const QString& cell : row)
            insert.bind(++index, cell);
        for (int column : keyColumns)
            insert.bind(++index, matchKey(row[column]));
        if (!run(insert, QLatin1String(table) + QLatin1String(": ") + row.join(" | ")))
            return false;
    }
    return true;
}

bool CCatalogueWriter::run(CSqlStatement& statement, const QString& what)
{
    if (statement.run())
        return true;
    // Names the failing row after SQLite's message, e.g. "UNIQUE constraint failed:
    // genres.name_key (genres: Rock)".
    m_error = QStringLiteral("%1 (%2)").arg(statement.errorMessage(), what);
    return false;
}

bool CCatalogueWriter::exec(const char* sql)
{
    if (m_pConnection->exec(sql))
        return true;
    m_error = m_pConnection->errorMessage();
    return false;
}

} // namespace Orvik
