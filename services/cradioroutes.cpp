/*
 * Answers the radio directory's routes from the catalogue database. install registers three exact
 * paths. directory and topGenres build XML lists of genres or stations through answerGenres and
 * answerStations, and playlist gives a one-entry PLS text for a station id. Each answer leases a
 * database connection for the whole call, runs one prepared statement and walks its rows into a
 * CXmlAnswer before sending it. Station rows also carry the schedule's current track for that
 * station id.
 */
#include "services/cradioroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cqueryreader.h"
#include "services/cserviceaddress.h"
#include "services/cstationschedule.h"
#include "services/cxmlanswer.h"
#include "services/routes.h"
#include "services/textkeys.h"

#include <climits>

namespace Orvik {

namespace {

const char* const ALL_GENRES = "SELECT name FROM genres ORDER BY name_key";
// The ten genres with the most listeners.
const char* const TOP_GENRES =
    "SELECT g.name FROM genres g LEFT JOIN stations s ON s.genre_key = g.name_key "
    "GROUP BY g.name_key ORDER BY sum(s.listeners) DESC, g.name_key LIMIT 10";
// The stations of an answer: these columns, then the condition and order given.
const char* const STATION_COLUMNS = "SELECT id, name, bit_rate, genre, listeners FROM stations ";
// Has no WHERE clause because it follows STATION_COLUMNS directly, so the Top500 answer is the 500
// stations with the most listeners, with ties ordered by id.
const char* const TOP_STATIONS = "ORDER BY listeners DESC, id LIMIT 500";
// The genre value that directory answers with TOP_STATIONS instead of a genre match; it is
// compared exactly and with case.
const QString TOP_STATIONS_GENRE = QStringLiteral("Top500");
// Holds one PLS entry: %1 takes the stream address and %2 the station name, both filled by
// QString::arg in playlist.
const char* const PLAYLIST = "[playlist]\nNumberOfEntries=1\nFile1=%1\nTitle1=%2\nLength1=-1\n"
                             "Version=2\n";

} // namespace

CRadioRoutes::CRadioRoutes(const CCatalogueDatabase& database, const CServiceAddress& address,
                           const CStationSchedule& schedule)
    : m_database(database)
    , m_address(address)
    , m_schedule(schedule)
{}

void CRadioRoutes::install(CRouteTable& routes) const
{
    // Each path is matched exactly against the decoded request path; query keys play no part in
    // choosing the route.
    addRoute(routes, "/sbin/newxml.phtml", this, &CRadioRoutes::directory);
    addRoute(routes, "/sbin/tunein-station.pls", this, &CRadioRoutes::playlist);
    addRoute(routes, "/melodara/services/shoutcast/getTopGenresXML", this,
             &CRadioRoutes::topGenres);
}

// Without a query the genre list; with "genre" the stations of that genre (Top500: the most
// listened to); with "search" the stations whose name or genre holds the text.
void CRadioRoutes::directory(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    // genre is checked before search, so a query that holds both answers by genre.
    if (query.has("genre")) {
        const QString genre = query.text("genre");
        if (genre == TOP_STATIONS_GENRE)
            return answerStations(response, TOP_STATIONS, QString());
        // The key from matchKey is bound as ?1 and compared with the stored genre_key.
        return answerStations(response, "WHERE genre_key = ?1 ORDER BY listeners DESC, id",
                              matchKey(genre));
    }
    // The "?1 <> ''" test keeps an empty search key from matching every station, since instr with
    // an empty needle gives 1.
    if (query.has("search"))
        return answerStations(response,
                              "WHERE ?1 <> '' AND (instr(name_key, ?1) > 0 "
                              "OR instr(genre_key, ?1) > 0) ORDER BY listeners DESC, id",
                              matchKey(query.text("search")));
    // Reached only when neither key is present; any other query keys are ignored.
    answerGenres(response, ALL_GENRES);
}

// The request is not read, so every query gets the same ten genres.
void CRadioRoutes::topGenres(const CServerRequest&, CServerResponse& response) const
{
    answerGenres(response, TOP_GENRES);
}

void CRadioRoutes::answerGenres(CServerResponse& response, const char* sql) const
{
    // The lease is held until the function returns, across every row the statement gives.
    const CConnectionLease connection = m_database.connection();
    CSqlStatement genres = connection.prepare(sql);
    CXmlAnswer answer(QStringLiteral("genrelist"));
    while (genres.next()) {
        answer.start(QStringLiteral("genre"));
        answer.attribute(QStringLiteral("name"), genres.text(0));
        answer.end();
    }
    answer.send(response);
}

void CRadioRoutes::answerStations(CServerResponse& response, const char* sql,
                                  const QString& key) const
{
    const CConnectionLease connection = m_database.connection();
    // Only the condition and order are passed in, so the column indexes below always follow id,
    // name, bit_rate, genre, listeners.
    CSqlStatement stations =
        connection.prepare(std::string(STATION_COLUMNS) + sql);
    // A null key (the Top500 case) means the SQL has no parameter, so nothing is bound; an empty
    // but non-null key is still bound.
    if (!key.isNull())
        stations.bind(1, key);
    CXmlAnswer answer(QStringLiteral("stationlist"));
    // The tunein element gives clients the base path of the playlist route.
    answer.start(QStringLiteral("tunein"));
    answer.attribute(QStringLiteral("base"), QStringLiteral("/sbin/tunein-station.pls"));
    answer.end();
    while (stations.next()) {
        answer.start(QStringLiteral("station"));
        answer.attribute(QStringLiteral("name"), stations.text(1));
        answer.attribute(QStringLiteral("mt"), QStringLiteral("audio/mpeg"));
        answer.attribute(QStringLiteral("id"), stations.integer(0));
        answer.attribute(QStringLiteral("br"), stations.integer(2));
        answer.attribute(QStringLiteral("genre"), stations.text(3));
        // ct is the schedule's current track for this station's id.
        answer.attribute(QStringLiteral("ct"), m_schedule.currentTrack(stations.integer(0)));
        answer.attribute(QStringLiteral("lc"), stations.integer(4));
        answer.end();
    }
    answer.send(response);
}

void CRadioRoutes::playlist(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    // A missing, malformed or out-of-range id is noted, and answeredFault then answers 400, so the
    // code below only sees ids in [0, INT_MAX].
    const qint64 id = query.number("id", 0, INT_MAX);
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    CSqlStatement station =
        connection.prepare("SELECT name FROM stations WHERE id = ?");
    // No row for the id answers 404 instead of a playlist.
    if (!station.bind(1, id).next())
        return answerText(response, 404, "no such station\n");
    const QString stream = m_address.url(request, QStringLiteral("/stream/%1").arg(id));
    const QString text = QString::fromLatin1(PLAYLIST).arg(stream, station.text(0));
    response.setContent(text.toStdString(), "audio/x-scpls");
}

} // namespace Orvik
