#ifndef ORVIK_CSTREAMLISTENER_H
#define ORVIK_CSTREAMLISTENER_H

#include "services/cicystream.h"
#include "services/cpacedstream.h"

#include <QtGlobal>

#include <string>

namespace Orvik {

class CStationSchedule;

// One listener's radio stream, paced at the station's bit rate: a head start of audio at once,
// so that the listener's buffer fills, then a piece every tenth of a second, each with the
// metadata blocks that fall in it, titled as the schedule says at the time.
class CStreamListener : public CPacedStream
{
public:
    CStreamListener(const std::string& audio, bool withMetadata, qint64 bitRate,
                    const CStationSchedule& schedule, qint64 stationId);

    Clock::time_point nextDue() const override;
    std::string takeDue(Clock::time_point now) override;

private:
    CIcyStream m_icy;
    const CStationSchedule& m_schedule;
    qint64 m_stationId;
    qint64 m_bytesPerSecond;
    Clock::time_point m_start = Clock::now();
    qint64 m_bytesSent = 0;
};

} // namespace Orvik

#endif
