#ifndef ORVIK_CSTATIONPROGRAMME_H
#define ORVIK_CSTATIONPROGRAMME_H

#include <QString>
#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

namespace Orvik {

// One radio station's programme: its songs' MP3 audio laid end to end, played round and round.
// Every song is cut to whole metadata intervals of the stream (FRAMES_PER_INTERVAL frames), so
// that a song's first audio byte always follows a metadata block: the block that names it. The
// songs are constant bit rate MPEG-1 Layer III frames of one size (no padding bytes), as 48 kHz
// files have. Positions count bytes of audio from the start of the programme.
class CStationProgramme
{
public:
    static constexpr int FRAMES_PER_INTERVAL = 16;

    explicit CStationProgramme(int bitRate);

    // Adds a song of at most maxSeconds (0: the whole song); false with error() when the audio
    // is not a run of frames of this programme's bit rate and size. A song shorter than one
    // interval is left out.
    bool addSong(const QString& track, std::string_view audio, int maxSeconds);
    const QString& error() const { return m_error; }

    bool isEmpty() const { return m_songs.empty(); }
    int bitRate() const { return m_bitRate; }
    qint64 bytesPerSecond() const;
    // Bytes of audio between two metadata blocks; 0 while the programme is empty.
    int metaInterval() const { return m_frameBytes * FRAMES_PER_INTERVAL; }
    // Bytes of audio of one round.
    qint64 length() const { return m_length; }

    // "Artist - Title" of the song at a position of the programme (0 to length - 1).
    const QString& trackAt(qint64 position) const;
    // The ICY metadata block that names the song at a position, made once for every listener.
    std::string_view titleBlockAt(qint64 position) const;
    // The audio from a position to the end of its song.
    std::string_view audioFrom(qint64 position) const;

private:
    struct Song
    {
        QString track;
        std::string titleBlock;
        qint64 start;  // position of its first byte
        std::string_view audio;
    };

    const Song& songAt(qint64 position) const;
    // The bytes of whole frames at the start of the audio; 0 with error() when there are none.
    qint64 framesLength(std::string_view audio);

    int m_bitRate;
    int m_frameBytes = 0;
    qint64 m_length = 0;
    std::vector<Song> m_songs;
    QString m_error;
};

} // namespace Orvik

#endif
