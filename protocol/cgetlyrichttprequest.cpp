/*
 * Builds the address of the timed-lyric call: artist, title, album and language are each encoded
 * and substituted, and the full address from CServiceHosts::lyricsUrl goes to setUrl.
 */
#include "protocol/cgetlyrichttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char LYRIC_URL[] = "/melodara/services/getLyricXML_3?artist=%1&title=%2&album=%3&lang=%4";

} // namespace

CGetLyricHttpRequest::CGetLyricHttpRequest(QObject* parent)
    : CHttpRequest<CGetLyricHttpResponse>(parent)
{
}

bool CGetLyricHttpRequest::prepare(const QString& artist, const QString& title,
                                   const QString& album, const QString& lang)
{
    // Title precedes album here, matching the placeholders, while the album picture request takes
    // album first.
    const QString url = QString::fromLatin1(LYRIC_URL).arg(
        CServiceHosts::encoded(artist), CServiceHosts::encoded(title),
        CServiceHosts::encoded(album), CServiceHosts::encoded(lang));
    return setUrl(CServiceHosts::lyricsUrl(url)) != RESULT_OK;
}

} // namespace Orvik
