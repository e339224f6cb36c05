#ifndef ORVIK_CPCMTIMELINE_H
#define ORVIK_CPCMTIMELINE_H

#include <QVector>

namespace Orvik {

// A mono song being put together: floating-point samples at one rate, to which sounds are added
// at their times, given out at the end as 16-bit samples.
class CPcmTimeline
{
public:
    explicit CPcmTimeline(int sampleRate);

    int sampleRate() const { return m_sampleRate; }
    qint64 lengthMs() const;
    // Longer with silence; never shorter.
    void extendTo(qint64 ms);
    // Adds 16-bit samples from the time given on, lengthening the timeline as needed.
    void mix(const QVector<qint16>& samples, qint64 atMs);
    // The samples, full scale at 1.0, for the pad to add its sound to.
    QVector<float>& samples() { return m_samples; }
    // Rounded and clipped.
    QVector<qint16> toSamples() const;

private:
    qint64 sampleAt(qint64 ms) const;

    int m_sampleRate;
    QVector<float> m_samples;
};

} // namespace Orvik

#endif
