/*
 * Builds the video search address on the lyrics host from the maximum count and from the artist
 * and title, which prepare encodes once and keeps for buildUrl.
 */
#include "protocol/csearchytbvideohttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char VIDEO_SEARCH_URL[] =
    "/melodara/services/getYouTubeVideoXML?artist=%1&title=%2&max=%3&conn=1&youtube=false";

} // namespace

CSearchYtbVideoHttpRequest::CSearchYtbVideoHttpRequest(QObject* parent)
    : CSearchHttpRequest<CSearchYtbVideoHttpResponse>(parent)
{
}

bool CSearchYtbVideoHttpRequest::prepare(const QString& artist, const QString& title, uint start,
                                         uint limit)
{
    m_artist = CServiceHosts::encoded(artist);
    m_title = CServiceHosts::encoded(title);
    return buildUrl(start, limit) != RESULT_OK;
}

// The address holds no offset, so start does not change it; prepare("AC/DC", "Thunder", 0, 5)
// gives artist=AC%2FDC&title=Thunder&max=5.
int CSearchYtbVideoHttpRequest::buildUrl(uint /*start*/, uint limit)
{
    const QString url =
        QString::fromLatin1(VIDEO_SEARCH_URL).arg(m_artist, m_title, QString::number(limit));
    return setUrl(CServiceHosts::lyricsUrl(url));
}

} // namespace Orvik
