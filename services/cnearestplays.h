#ifndef ORVIK_CNEARESTPLAYS_H
#define ORVIK_CNEARESTPLAYS_H

#include <QString>

#include <array>
#include <vector>

namespace Orvik {

class CConnectionLease;
class CSqlStatement;

// Finds the plays of the catalogue nearest to a point on the globe: those of one song through
// its index, any song's through the spatial index of play points. The spatial index holds each
// play as a point in space on the unit sphere, so that the box around a circle on the globe never
// wraps, at the date line or at a pole. The index keeps its points to single precision: their
// distances, read from the index alone, are near enough to choose the plays whose records are
// read, and the answer's distances and order come from those records.
class CNearestPlays
{
public:
    struct Play
    {
        double distance;  // miles
        QString pointXml;  // CPlaceResults::mapPoint()
        QString picturePath;  // on this server; empty for none
    };

    static constexpr int AXES = 3;
    using SpacePoint = std::array<double, AXES>;
    static SpacePoint spacePoint(double latitude, double longitude);
    // Great-circle distance in miles.
    static double distanceMiles(double latitude1, double longitude1, double latitude2,
                                double longitude2);

    explicit CNearestPlays(const CConnectionLease& connection);

    // The plays within radius miles of the point, nearest first, at most max; only those of the
    // song whose artist and title have these keys (matchKey), where a key is not empty.
    std::vector<Play> find(double latitude, double longitude, double radius, int max,
                     const QString& artistKey, const QString& titleKey) const;

private:
    // A play that may lie within reach: its distance in miles, exact or from the index.
    struct Candidate
    {
        double distance;
        qint64 id;
    };
    using Candidates = std::vector<Candidate>;

    Candidates ofSong(double latitude, double longitude, double radius, const QString& artistKey,
                      const QString& titleKey) const;
    Candidates nearest(double latitude, double longitude, int max, double* pReach) const;
    Candidates within(double latitude, double longitude, double reach) const;
    static Candidates closerThan(CSqlStatement& plays, double latitude, double longitude,
                                 double reach);
    std::vector<Play> nearestOf(Candidates candidates, double latitude, double longitude,
                                double reach, int max) const;
    bool readPlay(qint64 id, double latitude, double longitude, Play* pPlay) const;

    const CConnectionLease& m_connection;
};

} // namespace Orvik

#endif
