#ifndef ORVIK_CSOFTPAD_H
#define ORVIK_CSOFTPAD_H

#include <QVector>

namespace Orvik {

class CPcmTimeline;

// A quiet bed of slowly changing chords under a whole timeline, so that a song sounds like music
// rather than silence: four chords of the key in turn, each note a pair of slightly detuned
// sines, the changes cross-faded and the song's start and end faded.
class CSoftPad
{
public:
    // key: semitones above A; level: the loudest the pad gets, full scale at 1.0.
    CSoftPad(int key, float level);

    void addTo(CPcmTimeline* pTimeline) const;

private:
    QVector<double> chordFrequencies(int chord) const;
    void addChord(CPcmTimeline* pTimeline, int chord) const;

    int m_key;
    float m_level;
};

} // namespace Orvik

#endif
