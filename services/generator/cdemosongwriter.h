#ifndef ORVIK_CDEMOSONGWRITER_H
#define ORVIK_CDEMOSONGWRITER_H

#include "services/ccataloguesong.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvik {

class CPcmTimeline;

// Makes the sound of one catalogue song: its timed lyric lines spoken by espeak-ng at their
// timings over a soft pad (a song without timings gets a short pad alone), encoded to constant
// bit rate MP3 by GStreamer. The demo music's files are tagged with TagLib; the radio stations'
// files are plain MP3 frames. Each writer keeps its scratch files in a folder of its own.
class CDemoSongWriter
{
public:
    // One MP3 file to make of the song.
    struct Encoding
    {
        QString path;
        int bitRate = 0;     // kbit/s
        int sampleRate = 0;  // Hz
    };

    // The demo music's files: 128 kbit/s at 44.1 kHz, tagged.
    static constexpr int DEMO_BIT_RATE = 128;
    static constexpr int DEMO_SAMPLE_RATE = 44100;
    // The stations' files: at 48 kHz every frame of a bit rate has the same size, so that a
    // song can be laid out to whole frames of the stream.
    static constexpr int STATION_SAMPLE_RATE = 48000;

    explicit CDemoSongWriter(const QString& scratchFolder);

    // key: the pad's key in semitones, so that songs differ in pitch. The file is tagged as the
    // given track of its album.
    bool writeDemo(const CCatalogueSong& song, int track, int key, const Encoding& encoding);
    // The song once, encoded into each file given.
    bool writeEncodings(const CCatalogueSong& song, int key, const QList<Encoding>& encodings);
    const QString& error() const { return m_error; }

private:
    bool render(const CCatalogueSong& song, int key, CPcmTimeline* pTimeline);
    bool speakLines(const CCatalogueSong& song, CPcmTimeline* pTimeline);
    bool encode(const CPcmTimeline& timeline, const QList<Encoding>& encodings);
    bool encodeWave(const QString& wavePath, const Encoding& encoding);
    bool tag(const CCatalogueSong& song, int track, const QString& path);
    bool run(const QString& program, const QStringList& arguments);
    QString scratchFile(const QString& name) const;

    QString m_scratchFolder;
    QString m_error;
};

} // namespace Orvik

#endif
