#ifndef ORVIK_CRADIOROUTES_H
#define ORVIK_CRADIOROUTES_H

#include <QString>

#include <httplib.h>

namespace Orvik {

class CCatalogueDatabase;
class CServiceAddress;
class CStationSchedule;

// The radio directory (genres, stations, station playlists) and the lyrics web service's list
// of top radio genres.
class CRadioRoutes
{
public:
    CRadioRoutes(const CCatalogueDatabase& database, const CServiceAddress& address,
                 const CStationSchedule& schedule);

    void install(httplib::Server& server) const;

private:
    void directory(const httplib::Request& request, httplib::Response& response) const;
    void topGenres(const httplib::Request& request, httplib::Response& response) const;
    void playlist(const httplib::Request& request, httplib::Response& response) const;

    void answerGenres(httplib::Response& response, const char* sql) const;
    void answerStations(httplib::Response& response, const char* sql, const QString& key) const;

    const CCatalogueDatabase& m_database;
    const CServiceAddress& m_address;
    const CStationSchedule& m_schedule;
};

} // namespace Orvik

#endif
