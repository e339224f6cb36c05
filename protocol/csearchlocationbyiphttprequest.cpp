/*
 * Builds the address of the location-by-address call; only the ip parameter is filled, after
 * encoding, while lat, lng and device stay blank in the path.
 */
#include "protocol/csearchlocationbyiphttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char LOCATION_BY_IP_URL[] = "/melodara/services/getLocationInfoXML.php?ip=%1&lat=&lng=&device=";

} // namespace

CSearchLocationByIpHttpRequest::CSearchLocationByIpHttpRequest(QObject* parent)
    : CHttpRequest<CSearchLocationByIpHttpResponse>(parent)
{
    prepare(QString());
}

bool CSearchLocationByIpHttpRequest::prepare(const QString& ip)
{
    const QString url = QString::fromLatin1(LOCATION_BY_IP_URL).arg(CServiceHosts::encoded(ip));
    return setUrl(CServiceHosts::lyricsUrl(url)) != RESULT_OK;
}

} // namespace Orvik
