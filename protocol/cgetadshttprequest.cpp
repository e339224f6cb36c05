/*
 * Builds the advert request: a GET of a path with the advert count inserted, sent to the lyrics
 * host with a keep-alive connection and a fixed browser User-Agent.
 */
#include "protocol/cgetadshttprequest.h"

#include "protocol/cservicehosts.h"
#include "transport/chttprequestheader.h"

namespace Orvik {

namespace {

const char ADS_PATH[] = "/melodara/services/adServiceXML?num=%1&adStyle=&email=&device=8181";
const char USER_AGENT[] = "Mozilla/5.0 (X11; U; Linux armv71; en-US; rv:1.9.2a1pre) "
                          "Gecko/20090928 Firefox/3.5 Maemo Browser 1.4.1.15 RX-51 N900";

} // namespace

CGetAdsHttpRequest::CGetAdsHttpRequest(QObject* parent)
    : CHttpRequest<CGetAdsHttpResponse>(parent)
{
    // The constructor prepares a header for one advert so a new request can start at once; the
    // result is ignored.
    prepare(1);
}

bool CGetAdsHttpRequest::prepare(int num)
{
    // %1 takes num, so prepare(3) asks for num=3.
    CHttpRequestHeader header(QStringLiteral("GET"), QString::fromLatin1(ADS_PATH).arg(num));
    header.setValue(QStringLiteral("Host"), CServiceHosts::lyricsHost());
    header.setValue(QStringLiteral("Connection"), QStringLiteral("Keep-Alive"));
    header.setValue(QStringLiteral("User-Agent"), QString::fromLatin1(USER_AGENT));
    // Inverts setRequestHeader's result: true means it was not RESULT_OK.
    return setRequestHeader(header) != RESULT_OK;
}

} // namespace Orvik
