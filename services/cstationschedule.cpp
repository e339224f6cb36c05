#include "services/cstationschedule.h"

#include "services/ccataloguedatabase.h"

namespace Orvik {

namespace {

// Stations start this many songs apart, so that neighbours play different songs.
constexpr qint64 STATION_STRIDE = 7;

} // namespace

CStationSchedule::CStationSchedule(const CCatalogueDatabase& database, int titleSeconds)
    : m_database(database)
    , m_titleLength(titleSeconds)
{
}

void CStationSchedule::start()
{
    m_start = Clock::now();
    const CConnectionLease connection = m_database.connection();
    CSqlStatement count = connection.prepare("SELECT count(*) FROM songs");
    m_songCount = count.next() ? count.integer(0) : 0;
}

qint64 CStationSchedule::slotAt(Clock::time_point time) const
{
    return (time - m_start) / m_titleLength;
}

qint64 CStationSchedule::songAt(qint64 stationId, Clock::time_point time) const
{
    if (m_songCount == 0)
        return 0;
    return (stationId * STATION_STRIDE + slotAt(time)) % m_songCount + 1;
}

QString CStationSchedule::currentTrack(qint64 stationId) const
{
    return trackOf(songAt(stationId, Clock::now()));
}

QString CStationSchedule::trackOf(qint64 songId) const
{
    const CConnectionLease connection = m_database.connection();
    CSqlStatement song =
        connection.prepare("SELECT artist, title FROM songs WHERE id = ?");
    if (!song.bind(1, songId).next())
        return QString();
    return song.text(0) + QStringLiteral(" - ") + song.text(1);
}

} // namespace Orvik
