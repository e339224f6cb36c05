// The program's peak memory, and the longest time its event loop is kept from answering, while a
// media pipeline is handed a picture in place of a stream: a PNG of 1.2 MB that declares 20000 x
// 20000 pixels (refused before it is decoded), beside a PNG of 120 x 90 (the reference):
// - radio: a station whose stream address answers the picture labelled "audio/mpeg", played by
//   the radio player into a fake audio sink;
// - web player: the web player page's <video>, whose address answers the picture labelled
//   "video/ogg", in the web video player's page in a web view.
// Each scenario runs until the player reports an error, or for 10 seconds. The peak is the
// process's peak resident size (VmHWM of /proc/self/status), reset before each scenario, beside
// the resident size at rest before it. The answers come from the tests' fixture server in this
// process.
// Build with -DCMAKE_BUILD_TYPE=Release and run by hand, on a session bus (dbus-run-session).
// Exits 1 when a player did not report the huge picture's error.
// Without a display the radio player's video goes to a fake sink; GStreamer's own choice of a video
// sink may take DirectFB's, which crashes without a display of its own: run it with
// GST_PLUGIN_FEATURE_RANK=dfbvideosink:NONE to compare with a build that leaves the choice to it.
#include "bench/guibenchmain.h"
#include "bench/memorymeter.h"
#include "mediaplayer/cflashmediaplayer.h"
#include "mediaplayer/cgstradioplayer.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/pngfixture.h"
#include "tests/support/videoerrorpage.h"

#include <QWebView>

#include <cstdio>

using namespace Orvik;
using Test::HttpAnswer;
using Test::HttpFixtureServer;

namespace {

const int RUN_MS = 10000;
const QSize ORDINARY_PICTURE(120, 90);
const QSize HUGE_PICTURE(20000, 20000);
const QByteArray PLAYLIST_PATH = "/sbin/tunein-station.pls";
const QByteArray MEDIA_PATH = "/media";
const QByteArray PAGE_PATH = "/mobile/maemo/mdytbplayer.html";

QByteArray pictureOf(const QSize& size)
{
    return size == ORDINARY_PICTURE ? Test::pngOf(Qt::red, size) : Test::blackPngOf(size);
}

// Whether the player reported an error within the time.
bool runUntilError(const CMediaPlayer& player)
{
    return Test::waitUntil([&] { return player.stateFlag() == CMediaPlayer::FLAG_ERROR; }, RUN_MS);
}

bool playRadio(HttpFixtureServer& server, const QByteArray& picture)
{
    server.setAnswer(MEDIA_PATH,
                     HttpAnswer(200, picture).withHeader("Content-Type", "audio/mpeg"));
    server.setAnswer(PLAYLIST_PATH,
                     HttpAnswer(200, "File1=" + server.url(MEDIA_PATH).toEncoded()));
    CGstRadioPlayer player;
    player.load(server.url(PLAYLIST_PATH).toString());
    return runUntilError(player);
}

bool playWebVideo(HttpFixtureServer& server, const QByteArray& picture)
{
    server.setAnswer(MEDIA_PATH, HttpAnswer(200, picture).withHeader("Content-Type", "video/ogg"));
    server.setAnswer(PAGE_PATH, HttpAnswer(200, Test::VIDEO_ERROR_PAGE)
                                    .withHeader("Content-Type", "text/html"));
    CServiceHosts::setWebPlayerHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    QWebView view;
    view.resize(640, 360);
    CFlashMediaPlayer player;
    player.setVideoWidget(&view);
    player.load(QStringLiteral("http://video.example/watch?v=abc"));
    const bool reported = runUntilError(player);
    player.setVideoWidget(nullptr);
    return reported;
}

// Whether every player reported the huge picture's error.
bool measureAll()
{
    // The players' messages are not what is measured.
    qInstallMessageHandler(Bench::silence);
    CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
    HttpFixtureServer server;
    bool hugeReported = true;
    const QList<QPair<const char*, bool (*)(HttpFixtureServer&, const QByteArray&)>> rows = {
        {"radio", playRadio}, {"web player", playWebVideo}};
    for (const auto& row : rows) {
        for (const QSize& size : {ORDINARY_PICTURE, HUGE_PICTURE}) {
            const QByteArray picture = pictureOf(size);
            const Bench::Measure played =
                Bench::measure([&] { return row.second(server, picture); });
            std::printf("%-10s %5d x %-5d picture (%5lld KB): +%7.1f MB, peak %7.1f MB, "
                        "stall %4lld ms, error %s\n",
                        row.first, size.width(), size.height(), qint64(picture.size() / 1024),
                        Bench::megabytes(played.peakKb - played.restingKb),
                        Bench::megabytes(played.peakKb), played.stallMs,
                        played.finished ? "reported" : "NOT REPORTED");
            std::fflush(stdout);
            if (size == HUGE_PICTURE)
                hugeReported = hugeReported && played.finished;
        }
    }
    return hugeReported;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::runGuiBenchmark(argc, argv, [](const QStringList&) { return measureAll(); });
}
