#ifndef ORVIK_CICYSTREAM_H
#define ORVIK_CICYSTREAM_H

#include "services/cpacedstream.h"

#include <QString>
#include <QtGlobal>

#include <string>
#include <string_view>

namespace Orvik {

class CStationProgramme;

// The bytes of one radio listener's stream: the station's programme from where the listener
// tuned in, round and round, and, when the listener asked for them, ICY metadata blocks after
// every interval of the programme's audio (CStationProgramme::metaInterval()), on its interval
// boundaries. A block carries "StreamTitle='Artist - Title';" of the song whose audio follows it
// when that title differs from the last one sent, else it is empty; so a new title comes exactly
// where its song begins. The audio and the blocks are the programme's own bytes: a stream holds
// only its place in the programme.
class CIcyStream
{
public:
    // position: where in the programme the stream begins.
    CIcyStream(const CStationProgramme& programme, qint64 position, bool withMetadata);

    // The block that carries the title, as the programme keeps it for each song.
    static std::string titleBlock(const QString& title);

    // Appends the next audioBytes bytes of audio, with the metadata blocks that fall among them,
    // to *pPieces; their count.
    size_t next(qint64 audioBytes, CPacedStream::Pieces* pPieces);

private:
    size_t appendAudio(qint64 bytes, CPacedStream::Pieces* pPieces);
    size_t appendMetadata(CPacedStream::Pieces* pPieces);

    const CStationProgramme& m_programme;
    bool m_withMetadata;
    qint64 m_position;
    std::string_view m_sentBlock;
};

} // namespace Orvik

#endif
