// The GStreamer audio player beside gst-launch-1.0 playing the same generated three-minute MP3
// into the same fake sink at real speed: the time from asking for playback until the pipeline
// plays, and the CPU time per minute of playback. Build with -DCMAKE_BUILD_TYPE=Release and run
// by hand, on a session bus: dbus-run-session -- bench/bench_gstplayer [seconds measured]
#include "mediaplayer/cgstmediaplayer.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/mp3fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Orvik;

namespace {

// The clip lasts 3 * 60 * 1000 = 180000 ms, so the default 30-second window after the 2-second
// settle falls well inside it.
const int CLIP_MS = 3 * 60 * 1000;
const int KBPS = 128;
const int CHANNELS = 2;
const int STARTS = 5;  // the median counts
// Playback runs this long before CPU time is first read, so start-up work stays out of the
// measured window.
const int SETTLE_MS = 2000;
const int DEFAULT_WINDOW_S = 30;
// Limit for each wait, whether on the player's metadata or on gst-launch's output.
const int TIMEOUT_MS = 20000;
// sync=true makes the fake sink take buffers at the clock's pace, so both play in real time rather
// than as fast as they decode.
const char SINK[] = "fakesink sync=true";
// Text that gst-launch-1.0 prints on standard output: this marks the request to pause, and the
// next line's text is taken as the moment the pipeline plays.
const QByteArray LAUNCH_PAUSING = "Setting pipeline to PAUSED";
const QByteArray LAUNCH_PLAYING = "New clock";

struct Start
{
    double requestToPlayingMs = 0;  // load() or the PAUSED request, until the pipeline plays
    double otherMs = 0;             // load() until STATE_PLAYING, or process start until playing
};

// Taken by value, so sorting leaves the caller's vector untouched; five values give index 5 / 2 =
// 2, the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double milliseconds(qint64 nanoseconds)
{
    return nanoseconds / 1e6;
}

// User and system time of a whole process so far, as the kernel counts it.
double cpuSeconds(qint64 pid)
{
    // Returns 0 when the stat file cannot be opened.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis, from the state (third field) on.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15, counted from 1; the list starts at field 3, so they
    // sit at indices 11 and 12.
    const int userField = 14 - 3;
    const int systemField = 15 - 3;
    // The kernel counts clock ticks, e.g. 250 ticks at 100 per second give 2.5 s.
    return (fields.value(userField).toDouble() + fields.value(systemField).toDouble())
           / double(sysconf(_SC_CLK_TCK));
}

// Times the program's GStreamer player through one start, on a clock restarted at each load().
class PlayerRun
{
public:
    explicit PlayerRun(const QString& url)
        : m_url(url)
    {
        QObject::connect(&m_player, &CMediaPlayer::onStateChanged,
                         [this](CMediaPlayer::State state) {
                             // Only the first STATE_PLAYING after each start is kept.
                             if (state == CMediaPlayer::STATE_PLAYING && m_stateAt < 0)
                                 m_stateAt = m_clock.nsecsElapsed();
                         });
        // Media type is read once the pipeline has reported that it plays.
        QObject::connect(&m_player, &CMediaPlayer::onMetadata,
                         [this](CMediaMetadata::MetadataFlags flags) {
                             if (flags & CMediaMetadata::METADATA_MEDIATYPE)
                                 m_pipelineAt = m_clock.nsecsElapsed();
                         });
    }

    bool start(Start* pStart)
    {
        // Both marks go back to -1, the not-yet value, so one start cannot reuse the previous
        // start's times.
        m_stateAt = m_pipelineAt = -1;
        m_clock.start();
        m_player.load(m_url);
        // The media type, not the state change, is the sign that the pipeline plays.
        if (!Test::waitUntil([this] { return m_pipelineAt >= 0; }, TIMEOUT_MS))
            return false;
        pStart->requestToPlayingMs = milliseconds(m_pipelineAt);
        pStart->otherMs = milliseconds(m_stateAt);
        return true;
    }

    void stop() { m_player.stop(); }

private:
    QString m_url;
    CGstMediaPlayer m_player;
    QElapsedTimer m_clock;
    qint64 m_stateAt = -1;
    qint64 m_pipelineAt = -1;
};

// Runs gst-launch-1.0 with playbin on the same URI and sink, and times it from the marker lines in
// its output.
class LaunchRun
{
public:
    explicit LaunchRun(const QString& uri)
        : m_arguments{QStringLiteral("playbin"), QStringLiteral("uri=") + uri,
                      QStringLiteral("audio-sink=") + QLatin1String(SINK)}
    {
    }

    bool start(Start* pStart)
    {
        QElapsedTimer clock;
        clock.start();
        m_process.start(QStringLiteral("gst-launch-1.0"), m_arguments);
        QByteArray output;
        qint64 pausingAt = -1;
        // Output is gathered across reads, so a marker split over two reads is still found; the
        // loop ends when no output arrives within TIMEOUT_MS or the process ends.
        while (m_process.waitForReadyRead(TIMEOUT_MS)) {
            output += m_process.readAllStandardOutput();
            const qint64 now = clock.nsecsElapsed();
            if (pausingAt < 0 && output.contains(LAUNCH_PAUSING))
                pausingAt = now;
            if (output.contains(LAUNCH_PLAYING)) {
                // Counted from the PAUSED line, so process start-up is left out: markers at 40 ms
                // and 65 ms give 25 ms.
                pStart->requestToPlayingMs = milliseconds(now - pausingAt);
                pStart->otherMs = milliseconds(now);
                // A playing line seen before any PAUSED line counts as a failed start.
                return pausingAt >= 0;
            }
        }
        return false;
    }

    qint64 processId() const { return m_process.processId(); }

    void stop()
    {
        // Waiting for the kill to finish leaves the QProcess ready for the next start().
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QStringList m_arguments;
    QProcess m_process;
};

// Both play at once over the same window, so that whatever else the machine does weighs on both.
bool measureCpuPerMinute(PlayerRun& player, LaunchRun& launch, int windowS, double* pPlayer,
                         double* pLaunch)
{
    Start ignored;
    // Each run must reach playing before the window opens; a failed start ends the measurement
    // with nothing written.
    if (!launch.start(&ignored) || !player.start(&ignored))
        return false;
    Test::runEventLoop(SETTLE_MS);
    // The player runs inside this process, so its figure also includes the benchmark's own event
    // loop work.
    const double playerBefore = cpuSeconds(getpid());
    const double launchBefore = cpuSeconds(launch.processId());
    // The event loop keeps running so the player's signals are handled while both play; 0.5 s of
    // CPU over 30 s scales to 0.5 * 60 / 30 = 1.0 s per minute.
    Test::runEventLoop(windowS * 1000);
    *pPlayer = (cpuSeconds(getpid()) - playerBefore) * 60 / windowS;
    *pLaunch = (cpuSeconds(launch.processId()) - launchBefore) * 60 / windowS;
    player.stop();
    launch.stop();
    return true;
}

template <class Run>
bool measureStarts(Run& run, std::vector<double>* pToPlaying, std::vector<double>* pOther)
{
    // Each start is stopped before the next one, and the first failure abandons the whole set.
    for (int i = 0; i < STARTS; ++i) {
        Start start;
        if (!run.start(&start))
            return false;
        run.stop();
        pToPlaying->push_back(start.requestToPlayingMs);
        pOther->push_back(start.otherMs);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An argument below 1, or one that is not a number (atoi gives 0), becomes 1 second.
    const int windowS = argc > 1 ? std::max(1, atoi(argv[1])) : DEFAULT_WINDOW_S;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three-minutes.mp3"));
    if (!Test::Mp3Fixture::encode(path, CLIP_MS, KBPS, CHANNELS)) {
        std::fprintf(stderr, "could not encode %s\n", qPrintable(path));
        return 1;
    }
    // The player gets the same sink description that gst-launch receives.
    CGstMediaPlayer::setAudioSinkDescription(SINK);
    const QString uri = QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    PlayerRun player(uri);
    LaunchRun launch(uri);

    std::vector<double> playerToPlaying, playerToState, launchToPlaying, launchFromSpawn;
    double playerCpu = 0;
    double launchCpu = 0;
    // Player starts come first, then gst-launch starts, then both playing together; any failure
    // exits with 1 and prints no table.
    if (!measureStarts(player, &playerToPlaying, &playerToState)
        || !measureStarts(launch, &launchToPlaying, &launchFromSpawn)
        || !measureCpuPerMinute(player, launch, windowS, &playerCpu, &launchCpu)) {
        std::fprintf(stderr, "playback did not start\n");
        return 1;
    }

    const double playerStart = median(playerToPlaying);
    const double launchStart = median(launchToPlaying);
    std::printf("3-minute MP3, %d kbps, %d channels, into \"%s\"; median of %d starts; CPU over "
                "%d s of playback, both at once\n\n",
                KBPS, CHANNELS, SINK, STARTS, windowS);
    std::printf("%-36s %10s %12s %8s\n", "", "player", "gst-launch", "ratio");
    // A ratio above 1 means the program's player is slower to start or uses more CPU than
    // gst-launch.
    std::printf("%-36s %10.1f %12.1f %8.2f\n", "request to pipeline playing (ms)", playerStart,
                launchStart, playerStart / launchStart);
    std::printf("%-36s %10.3f %12.3f %8.2f\n", "CPU time per minute of playback (s)", playerCpu,
                launchCpu, playerCpu / launchCpu);
    std::printf("\nplayer: load() to STATE_PLAYING %.1f ms; gst-launch: process start to playing "
                "%.1f ms\n",
                median(playerToState), median(launchFromSpawn));
    return 0;
}
