/*
 * Accumulates mono audio as floats so that overlapping sounds sum without clipping along the way.
 * Conversion to 16-bit happens only once, in toSamples(). Milliseconds map to sample indices by
 * truncating integer arithmetic.
 */
#include "services/generator/cpcmtimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvik {

namespace {

constexpr qint64 MS_PER_SECOND = 1000;
constexpr float FULL_SCALE = std::numeric_limits<qint16>::max();

} // namespace

CPcmTimeline::CPcmTimeline(int sampleRate)
    : m_sampleRate(sampleRate)
{
}

qint64 CPcmTimeline::lengthMs() const
{
    // Truncates: at 22050 Hz, 22049 samples report 999 ms.
    return m_samples.size() * MS_PER_SECOND / m_sampleRate;
}

qint64 CPcmTimeline::sampleAt(qint64 ms) const
{
    // At 22050 Hz, 1500 ms gives sample 33075.
    return ms * m_sampleRate / MS_PER_SECOND;
}

void CPcmTimeline::extendTo(qint64 ms)
{
    const qint64 length = sampleAt(ms);
    if (length > m_samples.size())
        m_samples.resize(int(length));
}

void CPcmTimeline::mix(const QVector<qint16>& samples, qint64 atMs)
{
    const qint64 start = sampleAt(atMs);
    if (start + samples.size() > m_samples.size())
        m_samples.resize(int(start + samples.size()));
    float* pTarget = m_samples.data() + start;
    for (qint16 sample : samples)
        *pTarget++ += sample / FULL_SCALE;
}

QVector<qint16> CPcmTimeline::toSamples() const
{
    QVector<qint16> samples(m_samples.size());
    std::transform(m_samples.begin(), m_samples.end(), samples.begin(), [](float value) {
        // Clamped before scaling, so a sum past full scale clips instead of wrapping around in the
        // cast.
        return qint16(std::lround(std::clamp(value, -1.0f, 1.0f) * FULL_SCALE));
    });
    return samples;
}

} // namespace Orvik
