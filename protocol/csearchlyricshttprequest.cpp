/*
 * Forms the address of one page of a lyrics search, either by a phrase or by an artist and a
 * title. Each prepare records the mode and the encoded terms, then calls buildUrl, which can be
 * called again with another start and limit to reach further pages.
 */
#include "protocol/csearchlyricshttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char BY_PHRASE_URL[] = "/melodara/services/lyric_search.php?q=%1&start=%2&limit=%3";
const char BY_ARTIST_AND_TITLE_URL[] =
    "/melodara/services/muze_music_search?type=songs&artist=%1&title=%2&start=%3&limit=%4";

} // namespace

CSearchLyricsHttpRequest::CSearchLyricsHttpRequest(QObject* parent)
    : CSearchHttpRequest<CSearchLyricsHttpResponse>(parent)
{
}

bool CSearchLyricsHttpRequest::prepare(const QString& phrase, uint start, uint limit)
{
    m_byPhrase = true;
    // Stored already encoded, so each later buildUrl substitutes it as is.
    m_phrase = CServiceHosts::encoded(phrase);
    return buildUrl(start, limit) != RESULT_OK;
}

bool CSearchLyricsHttpRequest::prepare(const QString& artist, const QString& title, uint start,
                                       uint limit)
{
    m_byPhrase = false;
    m_artist = CServiceHosts::encoded(artist);
    m_title = CServiceHosts::encoded(title);
    return buildUrl(start, limit) != RESULT_OK;
}

// Returns the raw setUrl result rather than a flag; start 20 and limit 10, for example, put
// start=20&limit=10 into the path.
int CSearchLyricsHttpRequest::buildUrl(uint start, uint limit)
{
    const QString url =
        m_byPhrase ? QString::fromLatin1(BY_PHRASE_URL)
                         .arg(m_phrase, QString::number(start), QString::number(limit))
                   : QString::fromLatin1(BY_ARTIST_AND_TITLE_URL)
                         .arg(m_artist, m_title, QString::number(start), QString::number(limit));
    return setUrl(CServiceHosts::lyricsUrl(url));
}

} // namespace Orvik
