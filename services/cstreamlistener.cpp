#include "services/cstreamlistener.h"

#include "services/cstationschedule.h"

namespace Orvik {

namespace {

constexpr qint64 BITS_PER_KILOBIT = 1000;
constexpr qint64 PIECES_PER_SECOND = 10;
constexpr std::chrono::seconds HEAD_START(2);

} // namespace

CStreamListener::CStreamListener(const std::string& audio, bool withMetadata, qint64 bitRate,
                                 const CStationSchedule& schedule, qint64 stationId)
    : m_icy(audio, withMetadata)
    , m_schedule(schedule)
    , m_stationId(stationId)
    , m_bytesPerSecond(bitRate * BITS_PER_KILOBIT / 8)
{
}

CPacedStream::Clock::time_point CStreamListener::nextDue() const
{
    return m_start - HEAD_START + std::chrono::milliseconds(m_bytesSent * 1000 / m_bytesPerSecond);
}

std::string CStreamListener::takeDue(Clock::time_point now)
{
    const qint64 piece = m_bytesPerSecond / PIECES_PER_SECOND;
    qint64 bytes = 0;
    while (nextDue() <= now) {
        m_bytesSent += piece;
        bytes += piece;
    }
    if (bytes == 0)
        return std::string();
    return m_icy.next(size_t(bytes), m_schedule.currentTrack(m_stationId));
}

} // namespace Orvik
