#include "services/clyricroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/ccataloguesong.h"
#include "services/ccataloguewriter.h"
#include "services/clyricsearchresult.h"
#include "services/cmediapaths.h"
#include "services/cqueryreader.h"
#include "services/cserviceaddress.h"
#include "services/cxmlanswer.h"
#include "services/routes.h"
#include "services/textkeys.h"

#include <QString>

#include <climits>
#include <vector>

namespace Orvik {

namespace {

constexpr qint64 NO_SONG = 0;
// The line at which a song without lines is found.
constexpr qint64 NO_LINE = 0;

// The phrase as one quoted string of the index's query language: its words in this order.
QString phraseQuery(const QString& phrase)
{
    QString quoted = phrase;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Of each song with a line that holds the phrase, the first such line, songs in catalogue order,
// from the offset-th song on. The index gives line ids in order, and a line's id tells its song.
std::vector<qint64> firstLinesHolding(const CConnectionLease& connection, const QString& phrase,
                                      qint64 offset, qint64 limit)
{
    CSqlStatement lines = connection.prepare(
        "SELECT rowid FROM lines_index WHERE lines_index MATCH ? ORDER BY rowid");
    lines.bind(1, phraseQuery(phrase));
    std::vector<qint64> found;
    qint64 songsSeen = 0;
    qint64 lastSong = NO_SONG;
    while (qint64(found.size()) < limit && lines.next()) {
        const qint64 line = lines.integer(0);
        const qint64 song = CCatalogueWriter::songOfLine(line);
        if (song == lastSong)
            continue;
        lastSong = song;
        if (songsSeen++ >= offset)
            found.push_back(line);
    }
    return found;
}

// One result for each row of songs s and lines l: the song, its elements of a result, and the
// whole result at its line (none when the song has no lines).
void writeHits(CXmlAnswer& answer, CSqlStatement& hits)
{
    while (hits.next()) {
        answer.xml(hits.isNull(2) ? CLyricSearchResult::result(hits.text(1), QString(),
                                                                hits.integer(0), NO_LINE)
                                  : hits.text(2));
    }
}

} // namespace

CLyricRoutes::CLyricRoutes(const CCatalogueDatabase& database, const CServiceAddress& address)
    : m_database(database)
    , m_address(address)
{
}

void CLyricRoutes::install(CRouteTable& routes) const
{
    addRoute(routes, "/melodara/services/getLyricXML_3", this, &CLyricRoutes::getLyric);
    addRoute(routes, "/melodara/services/getAlbumArt", this, &CLyricRoutes::getAlbumArt);
    addRoute(routes, "/melodara/services/lyric_search.php", this, &CLyricRoutes::searchByPhrase);
    addRoute(routes, "/melodara/services/muze_music_search", this,
             &CLyricRoutes::searchByArtistAndTitle);
}

// The song with this artist and title; of several, the one on the named album first.
void CLyricRoutes::getLyric(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    const QString artist = matchKey(query.text("artist"));
    const QString title = matchKey(query.text("title"));
    const QString album = matchKey(query.text("album"));
    query.text("lang");
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    CSqlStatement song = connection.prepare(
        "SELECT id FROM songs WHERE artist_key = ?1 AND title_key = ?2 "
        "ORDER BY album_key = ?3 DESC, id LIMIT 1");
    song.bind(1, artist).bind(2, title).bind(3, album);
    CXmlAnswer answer(QStringLiteral("lyricResponse"));
    writeLyric(answer, connection, song.next() ? song.integer(0) : NO_SONG);
    answer.send(response);
}

void CLyricRoutes::writeLyric(CXmlAnswer& answer, const CConnectionLease& connection,
                              qint64 songId) const
{
    answer.start(QStringLiteral("lyric"));
    CSqlStatement song = connection.prepare(
        "SELECT title, album, artist, genre, year FROM songs WHERE id = ?");
    if (song.bind(1, songId).next()) {
        answer.element(QStringLiteral("title"), song.text(0));
        answer.element(QStringLiteral("album"), song.text(1));
        answer.element(QStringLiteral("artist"), song.text(2));
        answer.element(QStringLiteral("genre"), song.text(3));
        answer.element(QStringLiteral("year"), song.integer(4));
        answer.element(QStringLiteral("groupId"), songId);
    }
    CSqlStatement lines =
        connection.prepare("SELECT timing, text FROM lines WHERE song_id = ? ORDER BY id");
    lines.bind(1, songId);
    while (lines.next()) {
        answer.start(QStringLiteral("line"));
        if (!lines.isNull(0))
            answer.attribute(QStringLiteral("timing"), lines.integer(0));
        answer.characters(lines.text(1));
        answer.end();
    }
    answer.end();
}

// The album named, or else the album of the song named, of the artist.
void CLyricRoutes::getAlbumArt(const CServerRequest& request,
                               CServerResponse& response) const
{
    CQueryReader query(request);
    const QString artist = matchKey(query.text("artist"));
    const QString album = matchKey(query.text("album"));
    const QString title = matchKey(query.text("title"));
    query.number("size", 0, INT_MAX);
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    CSqlStatement song = connection.prepare(
        "SELECT artist, album, art FROM songs WHERE artist_key = ?1 "
        "AND (album_key = ?2 OR title_key = ?3) ORDER BY album_key = ?2 DESC, id LIMIT 1");
    song.bind(1, artist).bind(2, album).bind(3, title);
    CXmlAnswer answer(QStringLiteral("albumArt"));
    if (song.next()) {
        const auto address = [&](CMediaPaths::ArtSize size) {
            return m_address.url(request, QStringLiteral("/media/")
                                              + CMediaPaths::albumArt(song.text(0), song.text(1),
                                                                      size));
        };
        answer.element(QStringLiteral("smallImageUrl"), address(CMediaPaths::ART_SMALL));
        if (song.integer(2) != CCatalogueSong::ART_SMALL_ONLY) {
            answer.element(QStringLiteral("mediumImageUrl"), address(CMediaPaths::ART_MEDIUM));
            answer.element(QStringLiteral("largeImageUrl"), address(CMediaPaths::ART_LARGE));
        }
    }
    answer.send(response);
}

void CLyricRoutes::searchByPhrase(const CServerRequest& request,
                                  CServerResponse& response) const
{
    CQueryReader query(request);
    const QString phrase = query.text("q").simplified();
    const qint64 page = query.number("start", 0, MAX_PAGE_NUMBER);
    const qint64 limit = query.count("limit", MAX_PAGE_SIZE);
    if (query.answeredFault(response))
        return;
    CXmlAnswer answer(QStringLiteral("results"));
    if (!phrase.isEmpty() && limit > 0)
        writePhraseHits(answer, phrase, page * limit, limit);
    answer.send(response);
}

// One hit a song, at its first line that holds the phrase, songs in catalogue order.
void CLyricRoutes::writePhraseHits(CXmlAnswer& answer, const QString& phrase, qint64 offset,
                                   qint64 limit) const
{
    const CConnectionLease connection = m_database.connection();
    for (const qint64 line : firstLinesHolding(connection, phrase, offset, limit)) {
        CSqlStatement result =
            connection.prepare("SELECT result_xml FROM lines WHERE id = ?");
        if (result.bind(1, line).next())
            answer.xml(result.text(0));
    }
}

// Songs whose artist and title hold the texts given (an empty text holds in every name), by
// artist and title; each with its first lyric line.
void CLyricRoutes::searchByArtistAndTitle(const CServerRequest& request,
                                          CServerResponse& response) const
{
    CQueryReader query(request);
    const QString type = query.text("type");
    const QString artist = matchKey(query.text("artist"));
    const QString title = matchKey(query.text("title"));
    const qint64 page = query.number("start", 0, MAX_PAGE_NUMBER);
    const qint64 limit = query.count("limit", MAX_PAGE_SIZE);
    if (query.answeredFault(response))
        return;
    if (type != QLatin1String("songs"))
        return answerText(response, 400, "bad query: the only type is \"songs\"\n");
    const CConnectionLease connection = m_database.connection();
    CSqlStatement hits = connection.prepare(
        "SELECT s.id, s.result_xml, l.result_xml FROM songs s "
        "LEFT JOIN lines l ON l.id = (SELECT min(id) FROM lines WHERE song_id = s.id) "
        "WHERE instr(s.artist_key, ?1) > 0 AND instr(s.title_key, ?2) > 0 "
        "ORDER BY s.artist_key, s.title_key, s.id LIMIT ?3 OFFSET ?4");
    hits.bind(1, artist).bind(2, title).bind(3, limit).bind(4, page * limit);
    CXmlAnswer answer(QStringLiteral("results"));
    writeHits(answer, hits);
    answer.send(response);
}

} // namespace Orvik
