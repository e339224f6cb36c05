#ifndef ORVIK_TEST_MP3FIXTURE_H
#define ORVIK_TEST_MP3FIXTURE_H

#include <QString>

namespace Orvik::Test {

// MP3 files made at test time: a test tone that GStreamer encodes at a constant bit rate, so that
// the stream's length follows from its size (no length header is written), tagged with TagLib.
class Mp3Fixture
{
public:
    static bool encode(const QString& path, int durationMs, int kbps = 32, int channels = 1);
    // Writes an ID3v2 tag with these texts, dropping any other tag.
    static bool tag(const QString& path, const QString& title, const QString& artist,
                    const QString& album);
};

} // namespace Orvik::Test

#endif
