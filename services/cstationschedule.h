#ifndef ORVIK_CSTATIONSCHEDULE_H
#define ORVIK_CSTATIONSCHEDULE_H

#include "services/cstationprogramme.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Orvik {

class CCatalogue;

// What each radio station plays: the songs of the station's genre, each with its own audio at
// the station's bit rate, laid out once at start in a programme that plays round and round from
// then on; the stations of one genre start at different songs. The same schedule names a
// station's current track in the directory and gives its listeners the programme from where the
// station is. Nothing changes after start(), so it is read from any thread.
class CStationSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    // titleSeconds: each song is cut to at most that long (0: whole songs).
    explicit CStationSchedule(int titleSeconds);

    // Lays out the programmes of the catalogue's stations from the songs' files below the audio
    // folder (CMediaPaths::stationSong) and starts the clock. False with error() when a song
    // could not be read; the stations whose songs could be read play anyway.
    bool start(const CCatalogue& catalogue, const QString& audioFolder);
    const QString& error() const { return m_error; }

    // Null for a station without songs.
    const CStationProgramme* programme(qint64 stationId) const;
    // Where in the station's programme a listener who tunes in now begins: the start of the
    // metadata interval that the station plays.
    qint64 tuneInPosition(qint64 stationId) const;
    // "Artist - Title" of the song playing now; empty for a station without songs.
    QString currentTrack(qint64 stationId) const;

private:
    qint64 positionNow(const CStationProgramme& programme) const;
    // Lays out the station's songs (indexes in the catalogue's songs) from songs[firstSong] on.
    bool layOut(const CCatalogue& catalogue, const QStringList& station, const QList<int>& songs,
                int firstSong, const QString& audioFolder);
    // The file's bytes, mapped once however many stations play it; empty when unreadable.
    std::string_view mappedAudio(const QString& path);

    int m_titleSeconds;
    Clock::time_point m_start;
    std::map<qint64, CStationProgramme> m_programmes;
    std::vector<std::unique_ptr<QFile>> m_files;        // kept open while mapped
    std::map<QString, std::string_view> m_audio;  // the mapped bytes by path
    QString m_error;
};

} // namespace Orvik

#endif
