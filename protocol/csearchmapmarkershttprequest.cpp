/*
 * Builds the address of a map-marker search around a point: artist and title are encoded, the
 * coordinates, radius and maximum count are written as numbers, and the device parameter is left
 * blank. The second prepare is a position-only form of the first.
 */
#include "protocol/csearchmapmarkershttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char MAP_MARKERS_URL[] =
    "/melodara/services/getLocal?artist=%1&title=%2&lat=%3&long=%4&radius=%5&max=%6&device=";

} // namespace

CSearchMapMarkersHttpRequest::CSearchMapMarkersHttpRequest(QObject* parent)
    : CHttpRequest<CSearchMapMarkersHttpResponse>(parent)
{
}

// Coordinates go out with six significant digits and "." as the decimal point.
bool CSearchMapMarkersHttpRequest::prepare(const QString& artist, const QString& title,
                                           double latitude, double longitude, int radius, int max)
{
    // A longitude of 2.352222, for example, is written as 2.35222.
    const QString url = QString::fromLatin1(MAP_MARKERS_URL)
                            .arg(CServiceHosts::encoded(artist), CServiceHosts::encoded(title),
                                 QString::number(latitude), QString::number(longitude),
                                 QString::number(radius), QString::number(max));
    return setUrl(CServiceHosts::lyricsUrl(url)) != RESULT_OK;
}

bool CSearchMapMarkersHttpRequest::prepare(double latitude, double longitude, int radius, int max)
{
    // Both forms thus share one encoding path and one address check.
    return prepare(QString(), QString(), latitude, longitude, radius, max);
}

} // namespace Orvik
