/*
 * Builds each station's programme once and then reads it by the clock. start() counts the stations
 * of each genre and gives each station its first song. layOut adds the genre's songs from that one
 * round to the one before it, taking each song from a memory-mapped file that mappedAudio shares.
 * After start() sets the clock, positionNow turns elapsed time into a byte position at the
 * station's bit rate, wrapping at the programme's length.
 */
#include "services/cstationschedule.h"

#include "services/ccatalogue.h"
#include "services/cmediapaths.h"
#include "services/textkeys.h"

#include <QHash>

namespace Orvik {

namespace {

constexpr qint64 MS_PER_SECOND = 1000;
const QString TRACK_SEPARATOR = QStringLiteral(" - ");

} // namespace

CStationSchedule::CStationSchedule(int titleSeconds)
    : m_titleSeconds(titleSeconds)
{
}

// The stations of one genre start at songs spread evenly over the genre's songs, in the order
// of the station table, so that they seldom play the same song at once.
bool CStationSchedule::start(const CCatalogue& catalogue, const QString& audioFolder)
{
    QHash<QString, int> genreStations;
    for (const QStringList& station : catalogue.stations)
        ++genreStations[matchKey(station[CCatalogue::STATION_GENRE])];
    QHash<QString, int> genreRanks;
    bool complete = true;
    for (const QStringList& station : catalogue.stations) {
        const QString genre = station[CCatalogue::STATION_GENRE];
        const QString key = matchKey(genre);
        const QList<int> songs = catalogue.songsOfGenre(genre);
        // For example, with 10 songs and 3 stations in a genre, the ranks 0, 1 and 2 give first
        // songs 0, 3 and 6. With no songs this gives 0, and layOut's loop then does not run.
        const int firstSong = songs.size() * genreRanks[key]++ / genreStations[key];
        // layOut comes before && so that every station is laid out even after an earlier failure.
        complete = layOut(catalogue, station, songs, firstSong, audioFolder) && complete;
    }
    m_start = Clock::now();
    return complete;
}

bool CStationSchedule::layOut(const CCatalogue& catalogue, const QStringList& station,
                              const QList<int>& songs, int firstSong, const QString& audioFolder)
{
    const int bitRate = station[CCatalogue::STATION_BIT_RATE].toInt();
    CStationProgramme programme(bitRate);
    bool complete = true;
    for (int turn = 0; turn < songs.size(); ++turn) {
        // The index wraps: with firstSong 3 of 5 songs, the order is 3, 4, 0, 1, 2.
        const CCatalogueSong& song = catalogue.songs[songs[(firstSong + turn) % songs.size()]];
        const QString path = audioFolder + QLatin1Char('/')
                             + CMediaPaths::stationSong(bitRate, song.artist, song.title);
        const std::string_view audio = mappedAudio(path);
        if (audio.empty()) {
            m_error = path + QStringLiteral(": cannot be read");
            complete = false;
        } else if (!programme.addSong(song.artist + TRACK_SEPARATOR + song.title, audio,
                                      m_titleSeconds)) {
            m_error = path + QStringLiteral(": ") + programme.error();
            complete = false;
        }
    }
    // A station none of whose songs could be added gets no programme, so programme() gives null
    // for it.
    if (!programme.isEmpty())
        m_programmes.emplace(station[CCatalogue::STATION_ID].toLongLong(), std::move(programme));
    return complete;
}

std::string_view CStationSchedule::mappedAudio(const QString& path)
{
    const auto known = m_audio.find(path);
    if (known != m_audio.end())
        return known->second;
    // Each file is held by pointer, so it stays where it is as the vector grows, and it is kept
    // open so that its mapping stays valid.
    auto pFile = std::make_unique<QFile>(path);
    std::string_view bytes;
    // An empty file or a failed mapping leaves the view empty. The path is still recorded, so a
    // second station does not try the file again.
    if (pFile->open(QIODevice::ReadOnly) && pFile->size() > 0) {
        if (const uchar* pBytes = pFile->map(0, pFile->size()))
            bytes = std::string_view(reinterpret_cast<const char*>(pBytes), size_t(pFile->size()));
    }
    m_files.push_back(std::move(pFile));
    m_audio.emplace(path, bytes);
    return bytes;
}

const CStationProgramme* CStationSchedule::programme(qint64 stationId) const
{
    const auto found = m_programmes.find(stationId);
    return found == m_programmes.end() ? nullptr : &found->second;
}

qint64 CStationSchedule::positionNow(const CStationProgramme& programme) const
{
    const qint64 elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count();
    // Multiplying before dividing keeps millisecond precision. At 128 kbit/s (16000 bytes/s), 2500
    // ms gives 40000 bytes, then taken modulo the length, which is above 0 for every stored
    // programme.
    return elapsedMs * programme.bytesPerSecond() / MS_PER_SECOND % programme.length();
}

qint64 CStationSchedule::tuneInPosition(qint64 stationId) const
{
    const CStationProgramme* pProgramme = programme(stationId);
    if (!pProgramme)
        return 0;
    const qint64 position = positionNow(*pProgramme);
    // For example, 128 kbit/s frames at 48 kHz are 384 bytes, so an interval is 6144 bytes and
    // position 40000 rounds down to 36864.
    return position - position % pProgramme->metaInterval();
}

QString CStationSchedule::currentTrack(qint64 stationId) const
{
    const CStationProgramme* pProgramme = programme(stationId);
    return pProgramme ? pProgramme->trackAt(positionNow(*pProgramme)) : QString();
}

} // namespace Orvik
