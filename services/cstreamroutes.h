#ifndef ORVIK_CSTREAMROUTES_H
#define ORVIK_CSTREAMROUTES_H

#include <QString>
#include <QtGlobal>

#include <map>
#include <string>

namespace Orvik {

class CCatalogueDatabase;
class CRouteTable;
class CServerRequest;
class CServerResponse;
class CStationSchedule;

// "/stream/N": radio station N's endless MP3 stream, sent at the station's bit rate, with ICY
// titles ("Artist - Title" of the song the schedule plays) when the listener sends
// "Icy-MetaData: 1". A listener that goes away ends its stream.
class CStreamRoutes
{
public:
    CStreamRoutes(const CCatalogueDatabase& database, const CStationSchedule& schedule);

    // Reads the tones tone-BR.mp3 of the folder; false when there is none.
    bool loadAudio(const QString& folder);
    void install(CRouteTable& routes) const;

private:
    void stream(const CServerRequest& request, CServerResponse& response) const;
    // The tone of the highest bit rate not above the station's (else the lowest one).
    const std::string* audioFor(qint64 bitRate, qint64* pAudioBitRate) const;

    const CCatalogueDatabase& m_database;
    const CStationSchedule& m_schedule;
    std::map<qint64, std::string> m_audio;  // by bit rate in kbit/s
};

} // namespace Orvik

#endif
