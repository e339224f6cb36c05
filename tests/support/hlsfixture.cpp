/*
 * Builds minimal HLS playlist texts and wraps each in a 200 answer with the HLS content type. One
 * is a media playlist with a single three-second fragment that ends with ENDLIST; the other is a
 * master playlist with one variant.
 */
#include "tests/support/hlsfixture.h"

namespace Orvik::Test {

QByteArray HlsFixture::playlistWithFragment(const QUrl& fragment)
{
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:3\n#EXT-X-MEDIA-SEQUENCE:0\n"
           "#EXTINF:3.0,\n"
           + fragment.toEncoded() + "\n#EXT-X-ENDLIST\n";
}

QByteArray HlsFixture::playlistWithVariant(const QUrl& playlist)
{
    return "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=100000\n" + playlist.toEncoded() + '\n';
}

HttpAnswer HlsFixture::answerWithFragment(const QUrl& fragment)
{
    return HttpAnswer(200, playlistWithFragment(fragment)).withHeader("Content-Type", CONTENT_TYPE);
}

HttpAnswer HlsFixture::answerWithVariant(const QUrl& playlist)
{
    return HttpAnswer(200, playlistWithVariant(playlist)).withHeader("Content-Type", CONTENT_TYPE);
}

} // namespace Orvik::Test
