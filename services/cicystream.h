#ifndef ORVIK_CICYSTREAM_H
#define ORVIK_CICYSTREAM_H

#include <QString>

#include <string>

namespace Orvik {

// The bytes of one radio listener's stream: the audio, sent round and round, and, when the
// listener asked for them, ICY metadata blocks after every META_INTERVAL bytes of audio. A block
// carries "StreamTitle='...';" when the title changed since the last block, else it is empty.
class CIcyStream
{
public:
    static constexpr int META_INTERVAL = 8192;

    CIcyStream(const std::string& audio, bool withMetadata);

    // The next audioBytes bytes of audio, with the metadata blocks that fall among them.
    std::string next(size_t audioBytes, const QString& title);

private:
    void appendAudio(std::string& out, size_t bytes);
    void appendMetadata(std::string& out, const QString& title);

    const std::string& m_audio;
    bool m_withMetadata;
    size_t m_position = 0;
    size_t m_untilMetadata = META_INTERVAL;
    QString m_sentTitle;
};

} // namespace Orvik

#endif
