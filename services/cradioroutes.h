/*
 * Declares the radio routes object. It keeps references to the catalogue database, the service
 * address and the station schedule without owning them, so these must outlive it and any handler
 * it installs.
 */
#ifndef ORVIK_CRADIOROUTES_H
#define ORVIK_CRADIOROUTES_H

#include <QString>

namespace Orvik {

class CCatalogueDatabase;
class CRouteTable;
class CServerRequest;
class CServerResponse;
class CServiceAddress;
class CStationSchedule;

// The radio directory (genres, stations, station playlists) and the lyrics web service's list
// of top radio genres.
class CRadioRoutes
{
public:
    CRadioRoutes(const CCatalogueDatabase& database, const CServiceAddress& address,
                 const CStationSchedule& schedule);

    // const because the handlers only read the shared objects they refer to.
    void install(CRouteTable& routes) const;

private:
    void directory(const CServerRequest& request, CServerResponse& response) const;
    void topGenres(const CServerRequest& request, CServerResponse& response) const;
    void playlist(const CServerRequest& request, CServerResponse& response) const;

    // sql is a whole genre query run without parameters; in answerStations it is only the
    // condition and order that follow the column list.
    void answerGenres(CServerResponse& response, const char* sql) const;
    void answerStations(CServerResponse& response, const char* sql, const QString& key) const;

    const CCatalogueDatabase& m_database;
    const CServiceAddress& m_address;
    const CStationSchedule& m_schedule;
};

} // namespace Orvik

#endif
