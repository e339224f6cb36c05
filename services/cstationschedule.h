#ifndef ORVIK_CSTATIONSCHEDULE_H
#define ORVIK_CSTATIONSCHEDULE_H

#include <QString>

#include <chrono>

namespace Orvik {

class CCatalogueDatabase;

// What each radio station plays: the catalogue's songs in turn, each for a fixed time, every
// station from another point of the catalogue. The same schedule names a station's current
// track in the directory and the titles of its stream.
class CStationSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    CStationSchedule(const CCatalogueDatabase& database, int titleSeconds);

    // Starts the schedule now, over the songs of the database as it stands.
    void start();

    // "Artist - Title" of the song playing now.
    QString currentTrack(qint64 stationId) const;

private:
    qint64 slotAt(Clock::time_point time) const;
    // The song playing at the time, 0 when the catalogue has none.
    qint64 songAt(qint64 stationId, Clock::time_point time) const;
    QString trackOf(qint64 songId) const;

    const CCatalogueDatabase& m_database;
    std::chrono::seconds m_titleLength;
    Clock::time_point m_start;
    qint64 m_songCount = 0;
};

} // namespace Orvik

#endif
