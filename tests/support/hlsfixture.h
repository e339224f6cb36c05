#ifndef ORVIK_TEST_HLSFIXTURE_H
#define ORVIK_TEST_HLSFIXTURE_H

#include "tests/support/httpfixtureserver.h"

#include <QByteArray>
#include <QUrl>

namespace Orvik::Test {

// Playlists of an adaptive (HLS) stream, as a server would send them, naming the address given:
// GStreamer's HLS demuxer fetches what they name itself.
class HlsFixture
{
public:
    static constexpr const char* CONTENT_TYPE = "application/vnd.apple.mpegurl";

    // A media playlist whose one fragment is at that address.
    static QByteArray playlistWithFragment(const QUrl& fragment);
    // A master playlist whose one variant's media playlist is at that address.
    static QByteArray playlistWithVariant(const QUrl& playlist);
    // The answers of a server that sends them.
    static HttpAnswer answerWithFragment(const QUrl& fragment);
    static HttpAnswer answerWithVariant(const QUrl& playlist);
};

} // namespace Orvik::Test

#endif
