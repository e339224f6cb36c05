#include "services/cstreamlistener.h"

#include "services/cstationprogramme.h"

#include <algorithm>

namespace Orvik {

namespace {

constexpr qint64 PIECES_PER_SECOND = 10;
constexpr std::chrono::seconds HEAD_START(2);

} // namespace

CStreamListener::CStreamListener(const CStationProgramme& programme, qint64 position,
                                 bool withMetadata)
    : m_icy(programme, position, withMetadata)
    , m_bytesPerSecond(programme.bytesPerSecond())
{
}

// The head start's bytes fall due at the start, the rest at the station's pace after them.
CPacedStream::Clock::time_point CStreamListener::nextDue() const
{
    const Clock::time_point paced =
        m_start - HEAD_START + std::chrono::milliseconds(m_bytesSent * 1000 / m_bytesPerSecond);
    return std::max(paced, m_start);
}

// At least one piece when one is due, however small maxBytes.
size_t CStreamListener::takeDue(Clock::time_point now, size_t maxBytes, Pieces* pPieces)
{
    const qint64 piece = m_bytesPerSecond / PIECES_PER_SECOND;
    qint64 bytes = 0;
    while (nextDue() <= now && (bytes == 0 || bytes + piece <= qint64(maxBytes))) {
        m_bytesSent += piece;
        bytes += piece;
    }
    return bytes == 0 ? 0 : m_icy.next(bytes, pPieces);
}

} // namespace Orvik
