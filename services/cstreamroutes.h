#ifndef ORVIK_CSTREAMROUTES_H
#define ORVIK_CSTREAMROUTES_H

#include <QString>
#include <QtGlobal>

#include <httplib.h>

namespace Orvik {

class CCatalogueDatabase;
class CStationSchedule;

// "/stream/N": radio station N's stream.
class CStreamRoutes
{
public:
    CStreamRoutes(const CCatalogueDatabase& database, const CStationSchedule& schedule);

    void install(httplib::Server& server) const;

private:
    void stream(const httplib::Request& request, httplib::Response& response) const;

    const CCatalogueDatabase& m_database;
    const CStationSchedule& m_schedule;
};

} // namespace Orvik

#endif
