#include "services/cplaceroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/cmediapaths.h"
#include "services/cqueryreader.h"
#include "services/cserviceaddress.h"
#include "services/cxmlanswer.h"
#include "services/routes.h"
#include "services/textkeys.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace Orvik {

namespace {

constexpr double EARTH_RADIUS_MILES = 3958.8;
constexpr double MAX_LATITUDE = 90.0;
constexpr double MAX_LONGITUDE = 180.0;
constexpr double MAX_RADIUS_MILES = 1e6;

struct Marker
{
    double distance;
    double latitude;
    double longitude;
    QString title;
    QString artist;
    QString handle;
    QString picture;
};

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Great-circle distance in miles.
double distanceMiles(double latitude1, double longitude1, double latitude2, double longitude2)
{
    const double dLatitude = radians(latitude2 - latitude1);
    const double dLongitude = radians(longitude2 - longitude1);
    const double a = std::pow(std::sin(dLatitude / 2), 2)
                     + std::cos(radians(latitude1)) * std::cos(radians(latitude2))
                           * std::pow(std::sin(dLongitude / 2), 2);
    return 2 * EARTH_RADIUS_MILES * std::asin(std::min(1.0, std::sqrt(a)));
}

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

// Places whose name starts with the text, by name; an empty text finds none.
void CPlaceRoutes::searchPlaces(const CServerRequest& request,
                                CServerResponse& response) const
{
    CQueryReader query(request);
    const QString text = matchKey(query.text("location"));
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    CSqlStatement places = connection.prepare(
        "SELECT name, latitude, longitude FROM places "
        "WHERE ?1 <> '' AND instr(name_key, ?1) = 1 ORDER BY name_key");
    places.bind(1, text);
    CXmlAnswer answer(QStringLiteral("locations"));
    while (places.next()) {
        answer.start(QStringLiteral("location"));
        answer.element(QStringLiteral("name"), places.text(0));
        answer.element(QStringLiteral("latitude"), places.real(1));
        answer.element(QStringLiteral("longitude"), places.real(2));
        answer.end();
    }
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
    CSqlStatement plays = connection.prepare(
        "SELECT latitude, longitude, title, artist, handle, picture FROM plays "
        "WHERE (?1 = '' OR artist_key = ?1) AND (?2 = '' OR title_key = ?2)");
    plays.bind(1, artist).bind(2, title);
    QList<Marker> markers;
    while (plays.next()) {
        const double distance = distanceMiles(latitude, longitude, plays.real(0), plays.real(1));
        if (distance <= radius)
            markers.append({distance, plays.real(0), plays.real(1), plays.text(2), plays.text(3),
                            plays.text(4), plays.text(5)});
    }
    std::stable_sort(markers.begin(), markers.end(),
                     [](const Marker& a, const Marker& b) { return a.distance < b.distance; });
    CXmlAnswer answer(QStringLiteral("mapPoints"));
    for (const Marker& marker : markers.mid(0, int(max))) {
        answer.start(QStringLiteral("mapPoint"));
        answer.element(QStringLiteral("lat"), marker.latitude);
        answer.element(QStringLiteral("long"), marker.longitude);
        answer.element(QStringLiteral("title"), marker.title);
        answer.element(QStringLiteral("artist"), marker.artist);
        answer.element(QStringLiteral("handle"), marker.handle);
        const QString path = QStringLiteral("/media/") + CMediaPaths::userPicture(marker.picture);
        const QString picture =
            marker.picture.isEmpty() ? QString() : m_address.url(request, path);
        answer.element(QStringLiteral("thumbnail"), picture);
        answer.end();
    }
    answer.send(response);
}

} // namespace Orvik
