#include "services/cnearestplays.h"

#include "services/cconnectionlease.h"

#include <algorithm>
#include <cmath>

namespace Orvik {

namespace {

constexpr double EARTH_RADIUS_MILES = 3958.8;
constexpr double HALF_TURN_DEGREES = 180.0;
// The search around a point starts this far out and widens its reach until it has the plays asked
// for or reaches the radius: a few small look-ups where plays are dense, instead of every play of a
// wide radius. Each time the reach grows by what the plays found so far promise (their number
// grows with the area, the square of the reach), with some to spare, within these bounds.
constexpr double FIRST_REACH_MILES = 64.0;
constexpr double LEAST_GROWTH = 1.5;
constexpr double MOST_GROWTH = 4.0;
constexpr double GROWTH_TO_SPARE = 1.25;
// Widens the box in space a little beyond the circle, for the rounding of the distances.
constexpr double BOX_MARGIN = 1e-9;

double radians(double degrees)
{
    return degrees * M_PI / HALF_TURN_DEGREES;
}

} // namespace

CNearestPlays::SpacePoint CNearestPlays::spacePoint(double latitude, double longitude)
{
    const double phi = radians(latitude);
    const double lambda = radians(longitude);
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

double CNearestPlays::distanceMiles(double latitude1, double longitude1, double latitude2,
                                    double longitude2)
{
    const double dLatitude = radians(latitude2 - latitude1);
    const double dLongitude = radians(longitude2 - longitude1);
    const double a = std::pow(std::sin(dLatitude / 2), 2)
                     + std::cos(radians(latitude1)) * std::cos(radians(latitude2))
                           * std::pow(std::sin(dLongitude / 2), 2);
    return 2 * EARTH_RADIUS_MILES * std::asin(std::min(1.0, std::sqrt(a)));
}

CNearestPlays::CNearestPlays(const CConnectionLease& connection)
    : m_connection(connection)
{
}

std::vector<CNearestPlays::Play> CNearestPlays::find(double latitude, double longitude, double radius,
                                               int max, const QString& artistKey,
                                               const QString& titleKey) const
{
    if (max <= 0)
        return {};
    std::vector<Candidate> candidates =
        artistKey.isEmpty() && titleKey.isEmpty()
            ? nearest(latitude, longitude, radius, max)
            : ofSong(latitude, longitude, radius, artistKey, titleKey);
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.id < b.id);
    });
    candidates.resize(std::min(candidates.size(), size_t(max)));
    std::vector<Play> plays;
    plays.reserve(candidates.size());
    for (const Candidate& candidate : candidates)
        plays.push_back(details(candidate));
    return plays;
}

// Every play of the song (or of the artist, or of the title), however far.
std::vector<CNearestPlays::Candidate> CNearestPlays::ofSong(double latitude, double longitude,
                                                      double radius, const QString& artistKey,
                                                      const QString& titleKey) const
{
    CSqlStatement plays =
        artistKey.isEmpty()
            ? m_connection.prepare("SELECT id, latitude, longitude FROM plays "
                                   "WHERE title_key = ?2")
            : m_connection.prepare("SELECT id, latitude, longitude FROM plays "
                                   "WHERE artist_key = ?1 AND (?2 = '' OR title_key = ?2)");
    if (!artistKey.isEmpty())
        plays.bind(1, artistKey);
    plays.bind(2, titleKey);
    return closerThan(plays, latitude, longitude, radius);
}

// Every play within a reach that holds at least max of them, or within the radius. Since each
// reach finds every play as near as it, the max nearest found are the max nearest of all.
std::vector<CNearestPlays::Candidate> CNearestPlays::nearest(double latitude, double longitude,
                                                       double radius, int max) const
{
    double reach = std::min(radius, FIRST_REACH_MILES);
    std::vector<Candidate> found = within(latitude, longitude, reach);
    while (found.size() < size_t(max) && reach < radius) {
        const double promised =
            std::sqrt(double(max) / double(std::max<size_t>(1, found.size())));
        reach = std::min(radius, reach * std::clamp(promised * GROWTH_TO_SPARE, LEAST_GROWTH,
                                                    MOST_GROWTH));
        found = within(latitude, longitude, reach);
    }
    return found;
}

// The plays within reach miles: those of the box in space around the circle's points, less those
// of its corners.
std::vector<CNearestPlays::Candidate> CNearestPlays::within(double latitude, double longitude,
                                                      double reach) const
{
    const double angle = std::min(M_PI, reach / EARTH_RADIUS_MILES);
    const double chord = 2 * std::sin(angle / 2) + BOX_MARGIN;
    const SpacePoint centre = spacePoint(latitude, longitude);
    CSqlStatement points = m_connection.prepare(
        "SELECT id, latitude, longitude FROM play_points "
        "WHERE x1 >= ?1 AND x0 <= ?2 AND y1 >= ?3 AND y0 <= ?4 AND z1 >= ?5 AND z0 <= ?6");
    for (int axis = 0; axis < AXES; ++axis) {
        points.bind(1 + 2 * axis, centre[size_t(axis)] - chord);
        points.bind(2 + 2 * axis, centre[size_t(axis)] + chord);
    }
    return closerThan(points, latitude, longitude, reach);
}

// Of the plays that the statement gives as id, latitude and longitude, those within reach miles.
std::vector<CNearestPlays::Candidate> CNearestPlays::closerThan(CSqlStatement& plays, double latitude,
                                                          double longitude, double reach)
{
    std::vector<Candidate> found;
    while (plays.next()) {
        const double distance = distanceMiles(latitude, longitude, plays.real(1), plays.real(2));
        if (distance <= reach)
            found.push_back({distance, plays.integer(0)});
    }
    return found;
}

CNearestPlays::Play CNearestPlays::details(const Candidate& candidate) const
{
    CSqlStatement play =
        m_connection.prepare("SELECT point_xml, picture_path FROM plays WHERE id = ?1");
    play.bind(1, candidate.id);
    play.next();
    return {candidate.distance, play.text(0), play.text(1)};
}

} // namespace Orvik
