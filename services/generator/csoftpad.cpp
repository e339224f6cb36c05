#include "services/generator/csoftpad.h"

#include "services/generator/cpcmtimeline.h"

#include <algorithm>
#include <cmath>

namespace Orvik {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double KEY_BASE_HZ = 110.0;  // A2
constexpr int SEMITONES = 12;
constexpr double CHORD_SECONDS = 4.0;
constexpr double CROSS_FADE_SECONDS = 1.0;  // on each side of a chord change
constexpr double FADE_IN_SECONDS = 2.0;
constexpr double FADE_OUT_SECONDS = 3.0;
constexpr double DETUNE = 1.003;
constexpr double TREMOLO_HZ = 0.2;
constexpr double TREMOLO_DEPTH = 0.15;

// I, vi, IV, V: each chord's root above the key and whether its third is minor.
struct Chord
{
    int root;
    bool minor;
};
constexpr Chord PROGRESSION[] = {{0, false}, {9, true}, {5, false}, {7, false}};
constexpr int PROGRESSION_LENGTH = int(std::size(PROGRESSION));

// The chord's notes in semitones above its root, with their weights: a bass an octave down,
// the triad, and a faint octave on top.
struct Note
{
    int semitones;
    double weight;
};
constexpr int MAJOR_THIRD = 4;
constexpr int MINOR_THIRD = 3;
constexpr int THIRD_SLOT = 2;
constexpr Note VOICING[] = {{-12, 0.5}, {0, 1.0}, {MAJOR_THIRD, 0.7}, {7, 0.7}, {12, 0.25}};

double voicingWeight()
{
    double sum = 0.0;
    for (const Note& note : VOICING)
        sum += note.weight;
    return sum;
}

// Rises from 0 to 1 over the fade; a chord fading out and the next fading in add up to 1.
double raisedCosine(double position)
{
    return 0.5 - 0.5 * std::cos(PI * std::clamp(position, 0.0, 1.0));
}

} // namespace

CSoftPad::CSoftPad(int key, float level)
    : m_key(key)
    , m_level(level)
{
}

void CSoftPad::addTo(CPcmTimeline* pTimeline) const
{
    const double seconds = double(pTimeline->samples().size()) / pTimeline->sampleRate();
    const int chords = int(std::ceil(seconds / CHORD_SECONDS));
    for (int chord = 0; chord < chords; ++chord)
        addChord(pTimeline, chord);
}

QVector<double> CSoftPad::chordFrequencies(int chord) const
{
    const Chord& step = PROGRESSION[chord % PROGRESSION_LENGTH];
    // The roots stay within one octave, so that the chords move little.
    const int root = (m_key + step.root) % SEMITONES;
    QVector<double> frequencies;
    for (int slot = 0; slot < int(std::size(VOICING)); ++slot) {
        const int third = step.minor && slot == THIRD_SLOT ? MINOR_THIRD - MAJOR_THIRD : 0;
        frequencies.append(KEY_BASE_HZ
                           * std::pow(2.0, double(root + VOICING[slot].semitones + third)
                                               / SEMITONES));
    }
    return frequencies;
}

void CSoftPad::addChord(CPcmTimeline* pTimeline, int chord) const
{
    QVector<float>& samples = pTimeline->samples();
    const double rate = pTimeline->sampleRate();
    const double startSecond = chord * CHORD_SECONDS - CROSS_FADE_SECONDS;
    const double endSecond = (chord + 1) * CHORD_SECONDS + CROSS_FADE_SECONDS;
    const double fade = 2.0 * CROSS_FADE_SECONDS;
    const double songSeconds = samples.size() / rate;
    const QVector<double> frequencies = chordFrequencies(chord);
    const double scale = m_level / voicingWeight() / (1.0 + TREMOLO_DEPTH) / 2.0;
    const int first = std::max(0, int(startSecond * rate));
    const int last = std::min(int(samples.size()), int(endSecond * rate));
    for (int i = first; i < last; ++i) {
        const double t = i / rate;
        const double envelope = raisedCosine((t - startSecond) / fade)
                                * raisedCosine((endSecond - t) / fade)
                                * raisedCosine(t / FADE_IN_SECONDS)
                                * raisedCosine((songSeconds - t) / FADE_OUT_SECONDS);
        double value = 0.0;
        for (int slot = 0; slot < frequencies.size(); ++slot) {
            const double phase = 2.0 * PI * frequencies[slot] * t;
            value += VOICING[slot].weight * (std::sin(phase) + std::sin(phase * DETUNE));
        }
        const double tremolo = 1.0 + TREMOLO_DEPTH * std::sin(2.0 * PI * TREMOLO_HZ * t);
        samples[i] += float(value * envelope * tremolo * scale);
    }
}

} // namespace Orvik
