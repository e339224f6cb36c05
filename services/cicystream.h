#ifndef ORVIK_CICYSTREAM_H
#define ORVIK_CICYSTREAM_H

#include <QString>
#include <QtGlobal>

#include <string>

namespace Orvik {

class CStationProgramme;

// The bytes of one radio listener's stream: the station's programme from where the listener
// tuned in, round and round, and, when the listener asked for them, ICY metadata blocks after
// every interval of the programme's audio (CStationProgramme::metaInterval()), on its interval
// boundaries. A block carries "StreamTitle='Artist - Title';" of the song whose audio follows it
// when that title differs from the last one sent, else it is empty; so a new title comes exactly
// where its song begins.
class CIcyStream
{
public:
    // position: where in the programme the stream begins.
    CIcyStream(const CStationProgramme& programme, qint64 position, bool withMetadata);

    // The next audioBytes bytes of audio, with the metadata blocks that fall among them.
    std::string next(qint64 audioBytes);

private:
    void appendAudio(std::string& out, qint64 bytes);
    void appendMetadata(std::string& out);

    const CStationProgramme& m_programme;
    bool m_withMetadata;
    qint64 m_position;
    QString m_sentTitle;
};

} // namespace Orvik

#endif
