// Makes the catalogue's songs as sound, in one of two forms:
// - the demo music: every song as a tagged MP3 below MUSIC_DIR, in ARTIST/ALBUM/"ARTIST -
//   TITLE.mp3";
// - with --stations, the radio stations' songs: every song that a station plays, at the bit rate
//   of each station of its genre, as plain MP3 frames below AUDIO_DIR (CMediaPaths::stationSong).
// Songs with timed lyrics have their lines spoken at their timings over a soft pad; the others
// are a short pad alone, each in a key of its own, the same in both forms. The songs are made in
// parallel.
// Usage: demomusic CATALOGUE_DIR MUSIC_DIR
//        demomusic --stations CATALOGUE_DIR AUDIO_DIR
#include "services/ccatalogue.h"
#include "services/cmediapaths.h"
#include "services/generator/cdemosongwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>

#include <taglib/id3v2framefactory.h>

#include <cstdio>
#include <functional>

using namespace Orvik;

namespace {

constexpr int KEYS = 12;
// Keys a fifth apart, so that neighbouring songs differ clearly in pitch.
constexpr int KEY_STEP = 7;
const QString STATIONS_OPTION = QStringLiteral("--stations");

// Characters that file systems refuse in a name become "-", and dots or blanks at either end go
// (no hidden files); letters of any script stay.
QString safeName(const QString& name)
{
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    static const QRegularExpression edges(QStringLiteral("^[.\\s]+|[.\\s]+$"));
    QString safe = QString(name).replace(unsafe, QStringLiteral("-")).remove(edges);
    return safe.isEmpty() ? QStringLiteral("-") : safe;
}

QString songPath(const QString& musicDir, const CCatalogueSong& song)
{
    return QStringLiteral("%1/%2/%3/%4 - %5.mp3")
        .arg(musicDir, safeName(song.artist), safeName(song.album), safeName(song.artist),
             safeName(song.title));
}

// One song's files. Each song has the key of its place in the catalogue, whatever is made of it.
struct SongJob
{
    CCatalogueSong song;
    int key = 0;
    int track = 0;  // in its album, counted from 1
    QList<CDemoSongWriter::Encoding> encodings;
};

// Makes one song's files with the writer; false with the writer's error.
using JobRunner = std::function<bool(CDemoSongWriter&, const SongJob&)>;

int keyOf(int songIndex)
{
    return songIndex * KEY_STEP % KEYS;
}

// Runs one writer a song on the thread pool; false when any song failed (each named on stderr).
bool runJobs(const QList<SongJob>& jobs, const JobRunner& runJob)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "demomusic: no scratch folder: %s\n",
                     qPrintable(scratch.errorString()));
        return false;
    }
    QMutex failureLock;
    bool failed = false;
    auto fail = [&failureLock, &failed](const QString& path, const QString& message) {
        QMutexLocker locker(&failureLock);
        std::fprintf(stderr, "demomusic: %s: %s\n", qPrintable(path), qPrintable(message));
        failed = true;
    };
    for (int index = 0; index < jobs.size(); ++index) {
        const SongJob& job = jobs[index];
        const QString path = job.encodings.first().path;
        const QString scratchFolder = scratch.filePath(QString::number(index));
        bool madeFolders = QDir().mkpath(scratchFolder);
        for (const CDemoSongWriter::Encoding& encoding : job.encodings)
            madeFolders = madeFolders && QDir().mkpath(QFileInfo(encoding.path).path());
        if (!madeFolders) {
            fail(path, QStringLiteral("cannot make its folders"));
            break;
        }
        QThreadPool::globalInstance()->start([&fail, &runJob, &job, path, scratchFolder] {
            CDemoSongWriter writer(scratchFolder);
            if (!runJob(writer, job))
                fail(path, writer.error());
        });
    }
    QThreadPool::globalInstance()->waitForDone();
    return !failed;
}

QList<SongJob> demoJobs(const QList<CCatalogueSong>& songs, const QString& musicDir)
{
    QList<SongJob> jobs;
    QHash<QString, int> albumTracks;
    for (int index = 0; index < songs.size(); ++index) {
        const CCatalogueSong& song = songs[index];
        const int track = ++albumTracks[song.artist + QLatin1Char('\n') + song.album];
        jobs.append({song, keyOf(index), track,
                     {{songPath(musicDir, song), CDemoSongWriter::DEMO_BIT_RATE,
                       CDemoSongWriter::DEMO_SAMPLE_RATE}}});
    }
    return jobs;
}

bool writeDemoMusic(const CCatalogue& catalogue, const QString& musicDir)
{
    // Tags in UTF-8, so that names in any script keep their letters.
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(TagLib::String::UTF8);
    return runJobs(demoJobs(catalogue.songs, musicDir),
                   [](CDemoSongWriter& writer, const SongJob& job) {
                       return writer.writeDemo(job.song, job.track, job.key,
                                               job.encodings.first());
                   });
}

// The bit rates at which each song of the catalogue is played, by its index; false when a
// station's bit rate is no number.
bool stationBitRates(const CCatalogue& catalogue, QMap<int, QSet<int>>* pBitRates)
{
    for (const QStringList& station : catalogue.stations) {
        bool ok = false;
        const int bitRate = station[CCatalogue::STATION_BIT_RATE].toInt(&ok);
        if (!ok || bitRate <= 0) {
            std::fprintf(stderr, "demomusic: station %s: the bit rate \"%s\" is no number\n",
                         qPrintable(station[CCatalogue::STATION_ID]),
                         qPrintable(station[CCatalogue::STATION_BIT_RATE]));
            return false;
        }
        for (int index : catalogue.songsOfGenre(station[CCatalogue::STATION_GENRE]))
            (*pBitRates)[index].insert(bitRate);
    }
    return true;
}

// Every song that a station plays, at the bit rate of each station that plays it.
bool stationJobs(const CCatalogue& catalogue, const QString& audioDir, QList<SongJob>* pJobs)
{
    QMap<int, QSet<int>> bitRates;
    if (!stationBitRates(catalogue, &bitRates))
        return false;
    QSet<QString> paths;
    for (auto played = bitRates.cbegin(); played != bitRates.cend(); ++played) {
        const CCatalogueSong& song = catalogue.songs[played.key()];
        SongJob job{song, keyOf(played.key()), 0, {}};
        for (int bitRate : played.value()) {
            const QString path = audioDir + QLatin1Char('/')
                                 + CMediaPaths::stationSong(bitRate, song.artist, song.title);
            if (paths.contains(path)) {
                std::fprintf(stderr, "demomusic: two songs would be written to %s\n",
                             qPrintable(path));
                return false;
            }
            paths.insert(path);
            job.encodings.append({path, bitRate, CDemoSongWriter::STATION_SAMPLE_RATE});
        }
        pJobs->append(job);
    }
    return true;
}

bool writeStationSongs(const CCatalogue& catalogue, const QString& audioDir)
{
    QList<SongJob> jobs;
    return stationJobs(catalogue, audioDir, &jobs)
           && runJobs(jobs, [](CDemoSongWriter& writer, const SongJob& job) {
                  return writer.writeEncodings(job.song, job.key, job.encodings);
              });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    const bool stations = arguments.size() == 4 && arguments[1] == STATIONS_OPTION;
    if (stations)
        arguments.removeAt(1);
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: demomusic CATALOGUE_DIR MUSIC_DIR\n"
                             "       demomusic --stations CATALOGUE_DIR AUDIO_DIR\n");
        return 2;
    }
    CCatalogue catalogue;
    if (!catalogue.load(arguments[1])) {
        std::fprintf(stderr, "demomusic: %s\n", qPrintable(catalogue.error()));
        return 1;
    }
    const bool written = stations ? writeStationSongs(catalogue, arguments[2])
                                  : writeDemoMusic(catalogue, arguments[2]);
    return written ? 0 : 1;
}
