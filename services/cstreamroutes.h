#ifndef ORVIK_CSTREAMROUTES_H
#define ORVIK_CSTREAMROUTES_H

namespace Orvik {

class CCatalogueDatabase;
class CRouteTable;
class CServerRequest;
class CServerResponse;
class CStationSchedule;

// "/stream/N": radio station N's endless MP3 stream, its programme from where the station is,
// sent at the station's bit rate, with ICY titles ("Artist - Title" of each song, where its audio
// begins) when the listener sends "Icy-MetaData: 1". A listener that goes away ends its stream.
class CStreamRoutes
{
public:
    CStreamRoutes(const CCatalogueDatabase& database, const CStationSchedule& schedule);

    void install(CRouteTable& routes) const;

private:
    void stream(const CServerRequest& request, CServerResponse& response) const;

    const CCatalogueDatabase& m_database;
    const CStationSchedule& m_schedule;
};

} // namespace Orvik

#endif
