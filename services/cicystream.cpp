#include "services/cicystream.h"

#include "services/cstationprogramme.h"

#include <algorithm>

namespace Orvik {

namespace {

constexpr size_t BLOCK_UNIT = 16;
constexpr size_t MAX_BLOCK_UNITS = 255;

} // namespace

CIcyStream::CIcyStream(const CStationProgramme& programme, qint64 position, bool withMetadata)
    : m_programme(programme)
    , m_withMetadata(withMetadata)
    , m_position(position % programme.length())
{
}

// The programme's length is whole intervals, so the position tells how far the next block is,
// round after round.
std::string CIcyStream::next(qint64 audioBytes)
{
    std::string out;
    while (audioBytes > 0) {
        const qint64 untilMetadata =
            m_programme.metaInterval() - m_position % m_programme.metaInterval();
        const qint64 piece = m_withMetadata ? std::min(audioBytes, untilMetadata) : audioBytes;
        appendAudio(out, piece);
        audioBytes -= piece;
        if (m_withMetadata && piece == untilMetadata)
            appendMetadata(out);
    }
    return out;
}

void CIcyStream::appendAudio(std::string& out, qint64 bytes)
{
    while (bytes > 0) {
        const std::string_view audio = m_programme.audioFrom(m_position);
        const qint64 piece = std::min(bytes, qint64(audio.size()));
        out.append(audio.substr(0, size_t(piece)));
        m_position = (m_position + piece) % m_programme.length();
        bytes -= piece;
    }
}

// A length byte L, then L x 16 bytes: the text padded with zero bytes.
void CIcyStream::appendMetadata(std::string& out)
{
    const QString& title = m_programme.trackAt(m_position);
    if (title == m_sentTitle) {
        out.push_back('\0');
        return;
    }
    m_sentTitle = title;
    std::string text = "StreamTitle='" + title.toStdString() + "';";
    text.resize(std::min(MAX_BLOCK_UNITS * BLOCK_UNIT,
                         (text.size() + BLOCK_UNIT - 1) / BLOCK_UNIT * BLOCK_UNIT),
                 '\0');
    out.push_back(char(text.size() / BLOCK_UNIT));
    out += text;
}

} // namespace Orvik
