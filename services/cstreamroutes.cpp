/*
 * Registers one pattern route for a station's stream. It looks up the station's name in the
 * catalogue database, takes the station's programme from the schedule, sets ICY headers, and hands
 * the response a CStreamListener that starts at the schedule's tune-in position.
 */
#include "services/cstreamroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cstationschedule.h"
#include "services/cstreamlistener.h"
#include "services/routes.h"

#include <memory>

namespace Orvik {

CStreamRoutes::CStreamRoutes(const CCatalogueDatabase& database,
                             const CStationSchedule& schedule)
    : m_database(database)
    , m_schedule(schedule)
{
}

void CStreamRoutes::install(CRouteTable& routes) const
{
    // At most nine digits keep the number within the range std::stoll converts.
    routes.addPattern(R"(/stream/(\d{1,9}))",
                      [this](const CServerRequest& request, CServerResponse& response) {
                          stream(request, response);
                      });
}

void CStreamRoutes::stream(const CServerRequest& request, CServerResponse& response) const
{
    const qint64 stationId = std::stoll(request.match(1));
    const CConnectionLease connection = m_database.connection();
    CSqlStatement station =
        connection.prepare("SELECT name FROM stations WHERE id = ?");
    // An unknown id, or a statement that failed to prepare, yields no row and is answered with
    // 404.
    if (!station.bind(1, stationId).next())
        return answerText(response, 404, "no such station\n");
    const CStationProgramme* pProgramme = m_schedule.programme(stationId);
    // A station in the database whose songs could not be read has no programme.
    if (!pProgramme)
        return answerText(response, 503, "no stream audio was generated\n");
    const bool withMetadata = request.header("Icy-MetaData") == "1";
    // The name is read while the statement is still on its row.
    response.setHeader("icy-name", station.text(0).toStdString());
    response.setHeader("icy-br", std::to_string(pProgramme->bitRate()));
    if (withMetadata)
        response.setHeader("icy-metaint", std::to_string(pProgramme->metaInterval()));
    response.setStream("audio/mpeg",
                       std::make_unique<CStreamListener>(
                           *pProgramme, m_schedule.tuneInPosition(stationId), withMetadata));
}

} // namespace Orvik
