/*
 * Builds the radio directory's station query from one key and one percent-encoded value; Top500 is
 * asked for as a genre of that name.
 */
#include "protocol/csearchshoutcastradiostationshttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char STATIONS_URL[] = "/sbin/newxml.phtml?%1=%2";

} // namespace

CSearchShoutcastRadioStationsHttpRequest::CSearchShoutcastRadioStationsHttpRequest(QObject* parent)
    : CHttpRequest<CSearchShoutcastRadioStationsHttpResponse>(parent)
{
}

bool CSearchShoutcastRadioStationsHttpRequest::prepareTop500()
{
    return setStationsQuery(QStringLiteral("genre"), QStringLiteral("Top500"));
}

bool CSearchShoutcastRadioStationsHttpRequest::prepareByGenre(const QString& genre)
{
    return setStationsQuery(QStringLiteral("genre"), genre);
}

bool CSearchShoutcastRadioStationsHttpRequest::prepareSearch(const QString& text)
{
    return setStationsQuery(QStringLiteral("search"), text);
}

bool CSearchShoutcastRadioStationsHttpRequest::setStationsQuery(const QString& key,
                                                                const QString& value)
{
    // Both markers are filled in one pass, so a percent sign in the encoded value is never read as
    // a marker; for example, a search for "rock & roll" gives "?search=rock%20%26%20roll".
    const QString url = QString::fromLatin1(STATIONS_URL).arg(key, CServiceHosts::encoded(value));
    return setUrl(CServiceHosts::radioUrl(url)) != RESULT_OK;
}

} // namespace Orvik
