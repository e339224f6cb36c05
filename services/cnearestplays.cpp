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
// grows with the area, the square of the reach), with some to spare, within these bounds. With
// listeners around every town, 24 miles around a large city hold a few hundred plays at most.
constexpr double FIRST_REACH_MILES = 24.0;
// Half the globe's circumference: a reach this long holds every play.
constexpr double WHOLE_GLOBE_MILES = M_PI * EARTH_RADIUS_MILES;
constexpr double LEAST_GROWTH = 1.5;
constexpr double MOST_GROWTH = 4.0;
constexpr double GROWTH_TO_SPARE = 1.25;
// Widens the box in space a little beyond the circle, for the rounding of the distances.
constexpr double BOX_MARGIN = 1e-9;
// How far a distance worked out from the index's single-precision point may be from the play's
// own: the index rounds each coordinate by at most 1.2e-7 (of the sphere's radius of 1), which is
// 0.001 miles on the globe; ten times that, to spare.
constexpr double INDEX_SLACK_MILES = 0.01;

double radians(double degrees)
{
    return degrees * M_PI / HALF_TURN_DEGREES;
}

// The angle in radians between two points in space, seen from the centre of the sphere; well
// conditioned at any angle, and the same for points off the sphere's surface.
double angleBetween(const CNearestPlays::SpacePoint& a, const CNearestPlays::SpacePoint& b)
{
    const double crossX = a[1] * b[2] - a[2] * b[1];
    const double crossY = a[2] * b[0] - a[0] * b[2];
    const double crossZ = a[0] * b[1] - a[1] * b[0];
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(std::sqrt(crossX * crossX + crossY * crossY + crossZ * crossZ), dot);
}

// The plays of a song, of an artist or of a title: a statement for each, so that a song's plays
// are read alone through the index, not every play of its artist.
const char* songPlaysQuery(bool byArtist, bool byTitle)
{
    if (!byArtist)
        return "SELECT id, latitude, longitude FROM plays WHERE title_key = ?2";
    if (!byTitle)
        return "SELECT id, latitude, longitude FROM plays WHERE artist_key = ?1";
    return "SELECT id, latitude, longitude FROM plays WHERE artist_key = ?1 AND title_key = ?2";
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
    double reach = radius;
    Candidates candidates = artistKey.isEmpty() && titleKey.isEmpty()
                                ? nearest(latitude, longitude, max, &reach)
                                : ofSong(latitude, longitude, radius, artistKey, titleKey);
    return nearestOf(std::move(candidates), latitude, longitude, reach, max);
}

// Every play of the song (or of the artist, or of the title), however far.
CNearestPlays::Candidates CNearestPlays::ofSong(double latitude, double longitude, double radius,
                                                const QString& artistKey,
                                                const QString& titleKey) const
{
    CSqlStatement plays =
        m_connection.prepare(songPlaysQuery(!artistKey.isEmpty(), !titleKey.isEmpty()));
    if (!artistKey.isEmpty())
        plays.bind(1, artistKey);
    if (!titleKey.isEmpty())
        plays.bind(2, titleKey);
    return closerThan(plays, latitude, longitude, radius);
}

// Every play within a reach that surely holds at least max of them, or within the radius that
// *pReach holds at first; *pReach is set to that reach. Since each reach finds every play as near
// as it, the max nearest found are the max nearest of all.
CNearestPlays::Candidates CNearestPlays::nearest(double latitude, double longitude, int max,
                                                 double* pReach) const
{
    const double radius = *pReach;
    double reach = std::min(radius, FIRST_REACH_MILES);
    Candidates found = within(latitude, longitude, reach);
    for (;;) {
        const auto surelyWithin = size_t(std::count_if(
            found.begin(), found.end(), [reach](const Candidate& candidate) {
                return candidate.distance <= reach - INDEX_SLACK_MILES;
            }));
        if (surelyWithin >= size_t(max) || reach >= radius || reach >= WHOLE_GLOBE_MILES)
            break;
        const double promised = std::sqrt(double(max) / double(std::max<size_t>(1, surelyWithin)));
        reach = std::min(radius, reach * std::clamp(promised * GROWTH_TO_SPARE, LEAST_GROWTH,
                                                    MOST_GROWTH));
        found = within(latitude, longitude, reach);
    }
    *pReach = reach;
    return found;
}

// The plays that may lie within reach miles, with their distances from the index's points: those
// of the box in space around the circle's points, less those of its corners.
CNearestPlays::Candidates CNearestPlays::within(double latitude, double longitude,
                                                double reach) const
{
    const double angle = std::min(M_PI, reach / EARTH_RADIUS_MILES);
    const double chord = 2 * std::sin(angle / 2) + BOX_MARGIN;
    const SpacePoint centre = spacePoint(latitude, longitude);
    CSqlStatement points = m_connection.prepare(
        "SELECT id, x0, x1, y0, y1, z0, z1 FROM play_points "
        "WHERE x1 >= ?1 AND x0 <= ?2 AND y1 >= ?3 AND y0 <= ?4 AND z1 >= ?5 AND z0 <= ?6");
    for (int axis = 0; axis < AXES; ++axis) {
        points.bind(1 + 2 * axis, centre[size_t(axis)] - chord);
        points.bind(2 + 2 * axis, centre[size_t(axis)] + chord);
    }
    Candidates found;
    while (points.next()) {
        SpacePoint point;
        for (int axis = 0; axis < AXES; ++axis)
            point[size_t(axis)] = (points.real(1 + 2 * axis) + points.real(2 + 2 * axis)) / 2;
        const double distance = EARTH_RADIUS_MILES * angleBetween(centre, point);
        if (distance <= reach + INDEX_SLACK_MILES)
            found.push_back({distance, points.integer(0)});
    }
    return found;
}

// Of the plays that the statement gives as id, latitude and longitude, those within reach miles.
CNearestPlays::Candidates CNearestPlays::closerThan(CSqlStatement& plays, double latitude,
                                                    double longitude, double reach)
{
    Candidates found;
    while (plays.next()) {
        const double distance = distanceMiles(latitude, longitude, plays.real(1), plays.real(2));
        if (distance <= reach)
            found.push_back({distance, plays.integer(0)});
    }
    return found;
}

// The max plays within reach nearest to the point, nearest first, of the candidates. The records
// are read in the order of the candidates' distances, until the next candidate is surely farther
// than the max nearest read.
std::vector<CNearestPlays::Play> CNearestPlays::nearestOf(Candidates candidates, double latitude,
                                                          double longitude, double reach,
                                                          int max) const
{
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance;
    });
    // The plays kept, nearest first; of two as near, the one written first.
    std::vector<std::pair<Candidate, Play>> kept;
    const auto nearer = [](const auto& a, const auto& b) {
        return a.second.distance < b.second.distance
               || (a.second.distance == b.second.distance && a.first.id < b.first.id);
    };
    for (const Candidate& candidate : candidates) {
        if (kept.size() >= size_t(max)
            && candidate.distance > kept.back().second.distance + INDEX_SLACK_MILES)
            break;
        Play play;
        if (!readPlay(candidate.id, latitude, longitude, &play) || play.distance > reach)
            continue;
        const std::pair<Candidate, Play> read(candidate, play);
        kept.insert(std::upper_bound(kept.begin(), kept.end(), read, nearer), read);
        if (kept.size() > size_t(max))
            kept.pop_back();
    }
    std::vector<Play> plays;
    plays.reserve(kept.size());
    for (const auto& [candidate, play] : kept)
        plays.push_back(play);
    return plays;
}

bool CNearestPlays::readPlay(qint64 id, double latitude, double longitude, Play* pPlay) const
{
    CSqlStatement play = m_connection.prepare(
        "SELECT point_xml, picture_path, latitude, longitude FROM plays WHERE id = ?1");
    play.bind(1, id);
    if (!play.next())
        return false;
    *pPlay = {distanceMiles(latitude, longitude, play.real(2), play.real(3)), play.text(0),
              play.text(1)};
    return true;
}

} // namespace Orvik
