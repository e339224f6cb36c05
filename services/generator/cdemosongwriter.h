#ifndef ORVIK_CDEMOSONGWRITER_H
#define ORVIK_CDEMOSONGWRITER_H

#include "services/ccataloguesong.h"

#include <QString>
#include <QStringList>

namespace Orvik {

class CPcmTimeline;

// Makes one song of the demo music: its timed lyric lines spoken by espeak-ng at their timings
// over a soft pad (a song without timings gets a short pad alone), encoded to MP3 by GStreamer
// and tagged with TagLib. Each writer keeps its scratch files in a folder of its own.
class CDemoSongWriter
{
public:
    explicit CDemoSongWriter(const QString& scratchFolder);

    // key: the pad's key in semitones, so that songs differ in pitch.
    bool write(const CCatalogueSong& song, int track, int key, const QString& path);
    const QString& error() const { return m_error; }

private:
    bool speakLines(const CCatalogueSong& song, CPcmTimeline* pTimeline);
    bool encode(const CPcmTimeline& timeline, const QString& path);
    bool tag(const CCatalogueSong& song, int track, const QString& path);
    bool run(const QString& program, const QStringList& arguments);
    QString scratchFile(const QString& name) const;

    QString m_scratchFolder;
    QString m_error;
};

} // namespace Orvik

#endif
