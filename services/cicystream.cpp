#include "services/cicystream.h"

#include "services/cstationprogramme.h"

#include <algorithm>

namespace Orvik {

namespace {

constexpr size_t BLOCK_UNIT = 16;
constexpr size_t MAX_BLOCK_UNITS = 255;
// A block of length 0: no new title.
constexpr std::string_view EMPTY_BLOCK("\0", 1);

} // namespace

CIcyStream::CIcyStream(const CStationProgramme& programme, qint64 position, bool withMetadata)
    : m_programme(programme)
    , m_withMetadata(withMetadata)
    , m_position(position % programme.length())
{
}

// A length byte L, then L x 16 bytes: the text padded with zero bytes.
std::string CIcyStream::titleBlock(const QString& title)
{
    std::string text = "StreamTitle='" + title.toStdString() + "';";
    text.resize(std::min(MAX_BLOCK_UNITS * BLOCK_UNIT,
                         (text.size() + BLOCK_UNIT - 1) / BLOCK_UNIT * BLOCK_UNIT),
                 '\0');
    return char(text.size() / BLOCK_UNIT) + text;
}

// The programme's length is whole intervals, so the position tells how far the next block is,
// round after round.
size_t CIcyStream::next(qint64 audioBytes, CPacedStream::Pieces* pPieces)
{
    size_t bytes = 0;
    while (audioBytes > 0) {
        const qint64 untilMetadata =
            m_programme.metaInterval() - m_position % m_programme.metaInterval();
        const qint64 piece = m_withMetadata ? std::min(audioBytes, untilMetadata) : audioBytes;
        bytes += appendAudio(piece, pPieces);
        audioBytes -= piece;
        if (m_withMetadata && piece == untilMetadata)
            bytes += appendMetadata(pPieces);
    }
    return bytes;
}

size_t CIcyStream::appendAudio(qint64 bytes, CPacedStream::Pieces* pPieces)
{
    const size_t appended = size_t(bytes);
    while (bytes > 0) {
        const std::string_view audio = m_programme.audioFrom(m_position);
        const qint64 piece = std::min(bytes, qint64(audio.size()));
        pPieces->push_back(audio.substr(0, size_t(piece)));
        m_position = (m_position + piece) % m_programme.length();
        bytes -= piece;
    }
    return appended;
}

// Blocks are compared by their text: the same title again is not sent again.
size_t CIcyStream::appendMetadata(CPacedStream::Pieces* pPieces)
{
    const std::string_view block = m_programme.titleBlockAt(m_position);
    if (block == m_sentBlock) {
        pPieces->push_back(EMPTY_BLOCK);
        return EMPTY_BLOCK.size();
    }
    m_sentBlock = block;
    pPieces->push_back(block);
    return block.size();
}

} // namespace Orvik
