#include "services/cplaceroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cnearestplays.h"
#include "services/cplaceresults.h"
#include "services/cqueryreader.h"
#include "services/cserviceaddress.h"
#include "services/cxmlanswer.h"
#include "services/routes.h"
#include "services/textkeys.h"

#include <vector>

namespace Orvik {

namespace {

constexpr double MAX_LATITUDE = 90.0;
constexpr double MAX_LONGITUDE = 180.0;
constexpr double MAX_RADIUS_MILES = 1e6;

} // namespace

CPlaceRoutes::CPlaceRoutes(const CCatalogueDatabase& database, const CServiceAddress& address)
    : m_database(database)
    , m_address(address)
{
}

void CPlaceRoutes::install(CRouteTable& routes) const
{
    addRoute(routes, "/melodara/services/getLocationsXML", this, &CPlaceRoutes::searchPlaces);
    addRoute(routes, "/melodara/services/getLocationInfoXML.php", this,
             &CPlaceRoutes::locateCaller);
    addRoute(routes, "/melodara/services/getLocal", this, &CPlaceRoutes::searchMarkers);
}

// The places whose name, as the answer gives it, starts with the text (compared as placeKey()
// does), the most populous first, at most MAX_PLACES; a text without letters or digits finds none.
void CPlaceRoutes::searchPlaces(const CServerRequest& request,
                                CServerResponse& response) const
{
    CQueryReader query(request);
    const QString text = placeKey(query.text("location"));
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    // Every key that starts with the text sorts from the text up to the text followed by a byte
    // that no UTF-8 text holds. The ids rank the places by population: the ranks are sorted
    // before any record is read.
    CSqlStatement places = connection.prepare(
        "SELECT result_xml FROM places WHERE id IN (SELECT id FROM places "
        "WHERE ?1 <> '' AND label_key >= ?1 AND label_key < ?1 || x'FF' ORDER BY id LIMIT ?2) "
        "ORDER BY id");
    places.bind(1, text).bind(2, MAX_PLACES);
    CXmlAnswer answer(QStringLiteral("locations"));
    while (places.next())
        answer.xml(places.text(0));
    answer.send(response);
}

void CPlaceRoutes::locateCaller(const CServerRequest& request,
                                CServerResponse& response) const
{
    CQueryReader query(request);
    for (const char* key : {"ip", "lat", "lng", "device"})
        query.text(key);
    if (query.answeredFault(response))
        return;
    CXmlAnswer answer(QStringLiteral("locationInfo"));
    answer.start(QStringLiteral("location"));
    answer.element(QStringLiteral("latitude"), CALLER_LATITUDE);
    answer.element(QStringLiteral("longitude"), CALLER_LONGITUDE);
    answer.end();
    answer.send(response);
}

// The plays within the radius (miles) of the point, nearest first, at most max; only those of
// the song named when artist or title is given.
void CPlaceRoutes::searchMarkers(const CServerRequest& request,
                                 CServerResponse& response) const
{
    CQueryReader query(request);
    const QString artist = matchKey(query.text("artist"));
    const QString title = matchKey(query.text("title"));
    const double latitude = query.real("lat", -MAX_LATITUDE, MAX_LATITUDE);
    const double longitude = query.real("long", -MAX_LONGITUDE, MAX_LONGITUDE);
    const double radius = query.real("radius", 0.0, MAX_RADIUS_MILES);
    const qint64 max = query.count("max", MAX_MARKERS);
    query.text("device");
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    const std::vector<CNearestPlays::Play> markers =
        CNearestPlays(connection).find(latitude, longitude, radius, int(max), artist, title);
    const QString base = m_address.base(request).toHtmlEscaped();
    CXmlAnswer answer(QStringLiteral("mapPoints"));
    for (const CNearestPlays::Play& marker : markers)
        answer.xml(marker.pointXml + CPlaceResults::mapPointEnd(base, marker.picturePath));
    answer.send(response);
}

} // namespace Orvik
