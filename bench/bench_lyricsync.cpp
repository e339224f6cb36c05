// How closely the lyric label keeps time: a generated three-minute MP3 plays through the
// GStreamer player into a fake sink at real speed, while the label follows a lyric of 40 timed
// lines served by an in-process fixture server. For every line the pipeline's own position is
// read at the moment the label makes it the current line; the offset is that position minus the
// line's time (negative: shown early). Run by hand, on a session bus:
//   dbus-run-session -- bench/bench_lyricsync
#include "mediaplayer/cgstmediaplayer.h"
#include "mediaplayer/cmediamanager.h"
#include "pages/clyriclabel.h"
#include "pages/clyricsview.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fakemediaplayer.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/lyricanswer.h"
#include "tests/support/mp3fixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Orvik;

namespace {

const int SONG_MS = 3 * 60 * 1000;
const int LINES = 40;
const int FIRST_LINE_MS = 2000;
const int LINE_PITCH_MS = 4400;
// Spreads the lines over the phase of the label's poll.
const int LINE_JITTER_MS = 137;
const int POLL_INTERVAL_MS = 300;
const int WATCH_INTERVAL_MS = 1;
const int TIMEOUT_MS = 20000;
const char SINK[] = "fakesink sync=true";

// The audio player with its pipeline position in reach of the bench.
class ProbedPlayer : public CGstMediaPlayer
{
public:
    using CGstMediaPlayer::queryPosition;
};

ProbedPlayer* s_pProbe = nullptr;

void installPlayers()
{
    CMediaManager::setPlayerFactory([](CMediaManager::PlayerType type) -> CMediaPlayer* {
        if (type != CMediaManager::PLAYER_AUDIO)
            return new Test::FakeMediaPlayer();
        s_pProbe = new ProbedPlayer();
        return s_pProbe;
    });
}

QList<int> lineTimings()
{
    QList<int> timings;
    for (int i = 0; i < LINES; ++i)
        timings << FIRST_LINE_MS + i * LINE_PITCH_MS + (i * LINE_JITTER_MS) % POLL_INTERVAL_MS;
    return timings;
}

double median(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three-minutes.mp3"));
    if (!Test::Mp3Fixture::encode(path, SONG_MS)) {
        std::fprintf(stderr, "could not encode %s\n", qPrintable(path));
        return 1;
    }
    CGstMediaPlayer::setAudioSinkDescription(SINK);
    installPlayers();
    CMediaPlayer* pPlayer = CMediaManager::getInstance()->activePlayer();

    Test::HttpFixtureServer server;
    CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    const QList<int> timings = lineTimings();
    server.setAnswer("/melodara/services/getLyricXML_3",
                     Test::HttpAnswer(200, Test::timedLyricXml(Test::numberedLines(timings))));

    QWidget page;
    CLyricLabel label(&page);
    label.load(QStringLiteral("Bench"), QStringLiteral("Three Minutes"), QString(), QString());
    const CLyricsView* pView = label.lyricsView();
    if (!s_pProbe || !Test::waitUntil([pView] { return pView->lineCount() == LINES; }, TIMEOUT_MS)) {
        std::fprintf(stderr, "the lyric did not arrive\n");
        return 1;
    }

    std::vector<int> offsets(LINES, 0);
    std::vector<bool> seen(LINES, false);
    int lastLine = pView->currentLine();
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int line = pView->currentLine();
        if (line == lastLine || line < 0)
            return;
        lastLine = line;
        if (!seen[line] && pPlayer->state() == CMediaPlayer::STATE_PLAYING) {
            seen[line] = true;
            offsets[line] = s_pProbe->queryPosition() - timings.at(line);
        }
    });

    pPlayer->load(QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()));
    pPlayer->play();
    label.updatePosition();
    watch.start(WATCH_INTERVAL_MS);
    // Line 0 is current from the start; the others are timed.
    seen[0] = true;
    if (!Test::waitUntil([&] { return seen[LINES - 1]; }, SONG_MS + TIMEOUT_MS)) {
        std::fprintf(stderr, "playback did not reach the last line\n");
        return 1;
    }
    watch.stop();
    pPlayer->stop();

    std::vector<int> measured(offsets.begin() + 1, offsets.end());
    const int missed = int(std::count(seen.begin(), seen.end(), false));
    const auto [earliest, latest] = std::minmax_element(measured.begin(), measured.end());
    const int worst = std::max(std::abs(*earliest), std::abs(*latest));
    const double middle = median(measured);
    std::printf("3-minute MP3 into \"%s\", %d timed lines; the label polls every %d ms and looks "
                "%d ms ahead\n\n",
                SINK, LINES, POLL_INTERVAL_MS, POLL_INTERVAL_MS);
    std::printf("offset of each line (pipeline position when shown - line time), over %d lines:\n",
                int(measured.size()));
    std::printf("  median %+.0f ms (target within 200 ms)\n", middle);
    std::printf("  worst  %d ms (target within 400 ms); earliest %+d ms, latest %+d ms\n", worst,
                *earliest, *latest);
    std::printf("  lines never shown: %d\n", missed);
    const bool met = std::abs(middle) <= 200 && worst <= 400 && missed == 0;
    std::printf("\n%s\n", met ? "targets met" : "targets NOT met");
    return met ? 0 : 2;
}
