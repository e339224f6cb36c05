#include "services/cstationprogramme.h"

#include "services/cicystream.h"

#include <algorithm>
#include <iterator>

namespace Orvik {

namespace {

constexpr qint64 BITS_PER_KILOBIT = 1000;
constexpr int HEADER_BYTES = 4;
// The first three bytes of a frame header: sync, version, layer, protection, bit rate, sample
// rate, padding. Frames of one constant bit rate run share them.
constexpr int FIXED_HEADER_BYTES = 3;
constexpr unsigned char SYNC = 0xff;
constexpr unsigned char MPEG1_LAYER3 = 0xfa;  // the rest of the sync, version 1, layer III
constexpr unsigned char VERSION_LAYER_MASK = 0xfe;
constexpr int BIT_RATES[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int SAMPLE_RATES[] = {44100, 48000, 32000, 0};
// Bytes of a Layer III frame: 144 x bit rate (bit/s) / sample rate, plus its padding byte.
constexpr qint64 FRAME_FACTOR = 144;

struct FrameHeader
{
    int bitRate = 0;  // kbit/s
    int sampleRate = 0;
    bool padded = false;
};

// False when the bytes are no MPEG-1 Layer III frame header of a known bit rate and sample rate.
bool readHeader(std::string_view bytes, FrameHeader* pHeader)
{
    if (bytes.size() < HEADER_BYTES || static_cast<unsigned char>(bytes[0]) != SYNC
        || (static_cast<unsigned char>(bytes[1]) & VERSION_LAYER_MASK) != MPEG1_LAYER3)
        return false;
    const auto details = static_cast<unsigned char>(bytes[2]);
    pHeader->bitRate = BIT_RATES[details >> 4];
    pHeader->sampleRate = SAMPLE_RATES[(details >> 2) & 0x3];
    pHeader->padded = (details & 0x2) != 0;
    return pHeader->bitRate > 0 && pHeader->sampleRate > 0;
}

} // namespace

CStationProgramme::CStationProgramme(int bitRate)
    : m_bitRate(bitRate)
{
}

qint64 CStationProgramme::bytesPerSecond() const
{
    return m_bitRate * BITS_PER_KILOBIT / 8;
}

bool CStationProgramme::addSong(const QString& track, std::string_view audio, int maxSeconds)
{
    qint64 length = framesLength(audio);
    if (length == 0)
        return false;
    if (maxSeconds > 0)
        length = std::min(length, maxSeconds * bytesPerSecond());
    length -= length % metaInterval();
    if (length == 0)
        return true;
    m_songs.push_back(
        {track, CIcyStream::titleBlock(track), m_length, audio.substr(0, size_t(length))});
    m_length += length;
    return true;
}

qint64 CStationProgramme::framesLength(std::string_view audio)
{
    FrameHeader header;
    if (!readHeader(audio, &header)) {
        m_error = QStringLiteral("no MPEG-1 Layer III frame at its start");
        return 0;
    }
    const qint64 frameBits = FRAME_FACTOR * header.bitRate * BITS_PER_KILOBIT;
    if (header.bitRate != m_bitRate || header.padded || frameBits % header.sampleRate != 0) {
        m_error = QStringLiteral("not frames of one size at %1 kbit/s").arg(m_bitRate);
        return 0;
    }
    const int frameBytes = int(frameBits / header.sampleRate);
    if (m_frameBytes != 0 && frameBytes != m_frameBytes) {
        m_error = QStringLiteral("frames of another size than the station's other songs");
        return 0;
    }
    m_frameBytes = frameBytes;
    const std::string_view fixedHeader = audio.substr(0, FIXED_HEADER_BYTES);
    size_t end = 0;
    while (end + size_t(frameBytes) <= audio.size()
           && audio.substr(end, FIXED_HEADER_BYTES) == fixedHeader)
        end += size_t(frameBytes);
    return qint64(end);
}

const CStationProgramme::Song& CStationProgramme::songAt(qint64 position) const
{
    const auto after = std::upper_bound(
        m_songs.begin(), m_songs.end(), position,
        [](qint64 value, const Song& song) { return value < song.start; });
    return *std::prev(after);
}

const QString& CStationProgramme::trackAt(qint64 position) const
{
    return songAt(position).track;
}

std::string_view CStationProgramme::titleBlockAt(qint64 position) const
{
    return songAt(position).titleBlock;
}

std::string_view CStationProgramme::audioFrom(qint64 position) const
{
    const Song& song = songAt(position);
    return song.audio.substr(size_t(position - song.start));
}

} // namespace Orvik
