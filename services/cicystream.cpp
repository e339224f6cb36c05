#include "services/cicystream.h"

#include <algorithm>

namespace Orvik {

namespace {

constexpr size_t BLOCK_UNIT = 16;
constexpr size_t MAX_BLOCK_UNITS = 255;

} // namespace

CIcyStream::CIcyStream(const std::string& audio, bool withMetadata)
    : m_audio(audio)
    , m_withMetadata(withMetadata)
{
}

std::string CIcyStream::next(size_t audioBytes, const QString& title)
{
    std::string out;
    while (audioBytes > 0) {
        const size_t piece = m_withMetadata ? std::min(audioBytes, m_untilMetadata) : audioBytes;
        appendAudio(out, piece);
        audioBytes -= piece;
        if (!m_withMetadata)
            continue;
        m_untilMetadata -= piece;
        if (m_untilMetadata == 0) {
            appendMetadata(out, title);
            m_untilMetadata = META_INTERVAL;
        }
    }
    return out;
}

void CIcyStream::appendAudio(std::string& out, size_t bytes)
{
    while (bytes > 0 && !m_audio.empty()) {
        const size_t piece = std::min(bytes, m_audio.size() - m_position);
        out.append(m_audio, m_position, piece);
        m_position = (m_position + piece) % m_audio.size();
        bytes -= piece;
    }
}

// A length byte L, then L x 16 bytes: the text padded with zero bytes.
void CIcyStream::appendMetadata(std::string& out, const QString& title)
{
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
