#ifndef ORVIK_CSTREAMLISTENER_H
#define ORVIK_CSTREAMLISTENER_H

#include "services/cicystream.h"
#include "services/cpacedstream.h"

#include <QtGlobal>

namespace Orvik {

class CStationProgramme;

// One listener's radio stream, paced at the station's bit rate: a head start of audio at once,
// so that the listener's buffer fills, then a piece every tenth of a second, each with the
// metadata blocks that fall in it (CIcyStream).
class CStreamListener : public CPacedStream
{
public:
    // position: where in the station's programme the listener tunes in.
    CStreamListener(const CStationProgramme& programme, qint64 position, bool withMetadata);

    size_t bytesPerSecond() const override { return size_t(m_bytesPerSecond); }
    Clock::time_point nextDue() const override;
    size_t takeDue(Clock::time_point now, size_t maxBytes, Pieces* pPieces) override;

private:
    CIcyStream m_icy;
    qint64 m_bytesPerSecond;
    Clock::time_point m_start = Clock::now();
    qint64 m_bytesSent = 0;
};

} // namespace Orvik

#endif
