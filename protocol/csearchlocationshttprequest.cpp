/*
 * Builds the address of a place-name search: the typed text is encoded into the location
 * parameter, and the full address from CServiceHosts::lyricsUrl goes to setUrl.
 */
#include "protocol/csearchlocationshttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char LOCATION_SEARCH_URL[] = "/melodara/services/getLocationsXML?location=%1";

} // namespace

CSearchLocationsHttpRequest::CSearchLocationsHttpRequest(QObject* parent)
    : CHttpRequest<CSearchLocationsHttpResponse>(parent)
{
}

bool CSearchLocationsHttpRequest::prepare(const QString& location)
{
    const QString url =
        QString::fromLatin1(LOCATION_SEARCH_URL).arg(CServiceHosts::encoded(location));
    return setUrl(CServiceHosts::lyricsUrl(url)) != RESULT_OK;
}

} // namespace Orvik
