#ifndef ORVIK_CSTREAMROUTES_H
#define ORVIK_CSTREAMROUTES_H

#include <QtGlobal>

#include <httplib.h>

#include <atomic>

namespace Orvik {

class CCatalogueDatabase;
class CStationSchedule;

// "/stream/N": radio station N's endless MP3 stream, its programme from where the station is,
// sent at the station's bit rate, with ICY titles ("Artist - Title" of each song, where its audio
// begins) when the listener sends "Icy-MetaData: 1". A listener that goes away ends its stream
// and frees its thread.
class CStreamRoutes
{
public:
    CStreamRoutes(const CCatalogueDatabase& database, const CStationSchedule& schedule);

    void install(httplib::Server& server) const;
    // Ends every open stream, so that the server can stop.
    void stopStreams() { m_stopping = true; }

private:
    void stream(const httplib::Request& request, httplib::Response& response) const;

    const CCatalogueDatabase& m_database;
    const CStationSchedule& m_schedule;
    std::atomic<bool> m_stopping{false};
};

} // namespace Orvik

#endif
