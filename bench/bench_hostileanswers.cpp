// The program's peak memory, and the longest time its event loop is kept from answering, while
// hostile answers arrive, beside the same work with ordinary answers in the same run:
// - pictures: five video thumbnails, the album picture and the advert picture, all of them a PNG
//   of 1.2 MB that declares 20000 x 20000 pixels (refused), an ICO whose one entry declares
//   16 x 16 and holds that PNG (refused), or the largest picture decoded (4096 x 4096), beside
//   the same with a PNG of 120 x 90;
// - long bodies: an XML answer, a picture download and a playlist download answered with 200 MB
//   (with its length announced) and with an endless body (no length), beside the same answered
//   with a few hundred bytes;
// - gzip answers that inflate into gigabytes, each sent while the event loop is kept busy for a
//   second (as Qt inflated such answers beyond any bound): the five thumbnails (2 MB into 2 GB),
//   the album picture and advert (10 MB into 10 GB), the radio playlist (10 MB into 10 GB) and
//   the video search answer (2 MB into 2 GB), beside the same with ordinary answers sent while
//   the loop is kept as busy. The longest stall of these rows includes that second.
// The peak is the process's peak resident size (VmHWM of /proc/self/status), reset before each
// scenario, less the resident size at rest before it. The answers come from the tests' fixture
// server in this process, which makes a long body while it sends it and holds none of it (a gzip
// answer, 10 MB at most, it holds while it sends it).
// Build with -DCMAKE_BUILD_TYPE=Release and run by hand. Exits 1 when a scenario did not finish.
#include "bench/guibenchmain.h"
#include "bench/memorymeter.h"
#include "core/cpicturereader.h"
#include "mediaplayer/cradioplaylist.h"
#include "modelview/cvideosearchlistmodel.h"
#include "pages/cadvertlabel.h"
#include "pages/calbumpict.h"
#include "protocol/csearchlyricshttprequest.h"
#include "protocol/csearchytbvideohttprequest.h"
#include "protocol/cservicehosts.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/picturefixture.h"
#include "tests/support/pngfixture.h"
#include "tests/support/zerosfixture.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

using namespace Orvik;
using Test::HttpAnswer;
using Test::HttpFixtureServer;
using Bench::Measure;
using Bench::megabytes;
using Bench::measure;

namespace {

const int THUMBNAILS = 5;
const qint64 LONG_BODY = 200LL * 1024 * 1024;
const int TIMEOUT_MS = 120000;
const QSize HUGE_PICTURE(20000, 20000);
// The largest picture that is decoded.
const QSize LARGEST_PICTURE(CPictureReader::MAX_SIDE, CPictureReader::MAX_SIDE);
const QSize THUMBNAIL_PICTURE(120, 90);
const qint64 GIGABYTE = 1024LL * 1024 * 1024;
const int BUSY_MS = 1000;
const QByteArray THUMBNAIL_PATH = "/thumbnail.png";
const QByteArray PICTURE_PATH = "/picture.png";
const QByteArray ORDINARY_XML = "<results><result><title>Song</title><weight>1</weight></result>"
                                "</results>";

// Whether both finished.
bool report(const char* name, const Measure& ordinary, const Measure& tried)
{
    const bool finished = ordinary.finished && tried.finished;
    std::printf("%-34s ordinary: +%6.1f MB, stall %3lld ms   this: +%6.1f MB, stall %3lld ms, "
                "peak %6.1f MB%s\n",
                name, megabytes(ordinary.peakKb - ordinary.restingKb), ordinary.stallMs,
                megabytes(tried.peakKb - tried.restingKb), tried.stallMs, megabytes(tried.peakKb),
                finished ? "" : "   (DID NOT FINISH)");
    return finished;
}

QByteArray address(const HttpFixtureServer& server, const QByteArray& path)
{
    return server.url(path).toEncoded();
}

// Thumbnails, album picture and advert picture, all at once, as on the player page beside the
// video list.
bool showPictures(HttpFixtureServer& server, const HttpAnswer& thumbnail, const HttpAnswer& picture)
{
    server.setAnswer(THUMBNAIL_PATH, thumbnail);
    server.setAnswer(PICTURE_PATH, picture);
    QByteArray videos = "<videos>";
    for (int row = 0; row < THUMBNAILS; ++row)
        videos += "<video><title>Video</title><video_id>v" + QByteArray::number(row)
                  + "</video_id><thumbnail>" + address(server, THUMBNAIL_PATH) + "?row="
                  + QByteArray::number(row) + "</thumbnail></video>";
    server.setAnswer("/melodara/services/getYouTubeVideoXML", HttpAnswer(200, videos + "</videos>"));
    server.setAnswer("/melodara/services/getAlbumArt",
                     HttpAnswer(200, "<albumArt><largeImageUrl>" + address(server, PICTURE_PATH)
                                         + "</largeImageUrl></albumArt>"));
    server.setAnswer("/melodara/services/adServiceXML",
                     HttpAnswer(200, "<ads><ad><text>Advert</text><image>"
                                         + address(server, PICTURE_PATH) + "</image></ad></ads>"));

    CVideoSearchListModel videoList;
    videoList.search(QStringLiteral("Artist"), QStringLiteral("Title"), 20);
    CAlbumPict albumPicture;
    albumPicture.resize(400, 400);
    albumPicture.show();
    CAdvertLabel advert;
    advert.resize(400, 66);
    advert.show();
    albumPicture.load(QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Album"));
    advert.restart();
    if (!QTest::qWaitFor([&] { return videoList.rowCount() == THUMBNAILS; }, TIMEOUT_MS))
        return false;
    for (int row = 0; row < THUMBNAILS; ++row)
        videoList.index(row, 0).data(Qt::UserRole);
    // The search, the album picture's address, the advert, then one download per picture.
    const int requests = 3 + THUMBNAILS + 2;
    return server.waitForRequests(requests, TIMEOUT_MS)
           && QTest::qWaitFor([&] { return !albumPicture.isFetching() && !advert.isFetching(); },
                              TIMEOUT_MS);
}

bool showPictures(HttpFixtureServer& server, const HttpAnswer& picture)
{
    return showPictures(server, picture, picture);
}

// An answer that inflates into that many zeros, sent while the event loop is kept busy.
HttpAnswer gzipAnswer(qint64 inflatedSize)
{
    return HttpAnswer(200, Test::gzipOfZeros(inflatedSize))
        .withHeader("Content-Encoding", "gzip")
        .busyWhileSent(BUSY_MS);
}

HttpAnswer busyAnswer(const QByteArray& body)
{
    return HttpAnswer(200, body).busyWhileSent(BUSY_MS);
}

using MakeExchange = std::function<std::unique_ptr<CHttpTransaction>(const HttpFixtureServer&)>;

bool receive(HttpFixtureServer& server, const MakeExchange& makeExchange, const HttpAnswer& answer)
{
    server.enqueue(answer);
    const std::unique_ptr<CHttpTransaction> exchange = makeExchange(server);
    return exchange->start() == CHttpTransaction::RESULT_OK
           && QTest::qWaitFor(
               [&] { return exchange->getState() == CHttpTransaction::STATE_DONE; }, TIMEOUT_MS);
}

// One exchange answered with a body of that length (or an endless one), or with a short XML answer
// for 0.
bool receiveBody(HttpFixtureServer& server, const MakeExchange& makeExchange, qint64 length)
{
    HttpAnswer answer(200, ORDINARY_XML);
    if (length != 0)
        answer.withGeneratedBody(length);
    return receive(server, makeExchange, answer);
}

std::unique_ptr<CHttpTransaction> xmlAnswer(const HttpFixtureServer&)
{
    auto search = std::make_unique<CSearchLyricsHttpRequest>();
    search->prepare(QStringLiteral("phrase"), 0, 20);
    return search;
}

std::unique_ptr<CHttpTransaction> videoSearch(const HttpFixtureServer&)
{
    auto search = std::make_unique<CSearchYtbVideoHttpRequest>();
    search->prepare(QStringLiteral("Artist"), QStringLiteral("Title"), 0, 20);
    return search;
}

std::unique_ptr<CHttpTransaction> pictureDownload(const HttpFixtureServer& server)
{
    auto download = std::make_unique<CHttpTransaction>();
    download->setUrl(server.url(PICTURE_PATH));
    return download;
}

// As the radio player downloads a playlist.
std::unique_ptr<CHttpTransaction> playlistDownload(const HttpFixtureServer& server)
{
    auto download = pictureDownload(server);
    download->setMaxBodySize(CRadioPlaylist::MAX_SIZE);
    return download;
}

// Each measuring function tells whether every scenario of it finished.
bool measureLongBodies(HttpFixtureServer& server)
{
    const std::pair<const char*, MakeExchange> exchanges[] = {
        {"XML answer", xmlAnswer},
        {"picture download", pictureDownload},
        {"playlist download", playlistDownload},
    };
    bool finished = true;
    for (const auto& [name, makeExchange] : exchanges) {
        const Measure ordinary = measure([&] { return receiveBody(server, makeExchange, 0); });
        for (const qint64 length : {LONG_BODY, HttpAnswer::ENDLESS}) {
            const Measure hostile =
                measure([&] { return receiveBody(server, makeExchange, length); });
            const QByteArray title =
                (length == LONG_BODY ? "200 MB " : "endless ") + QByteArray(name);
            finished &= report(title.constData(), ordinary, hostile);
        }
    }
    return finished;
}

bool measureLargePictures(HttpFixtureServer& server)
{
    bool finished = true;
    const HttpAnswer ordinaryPicture(200, Test::pngOf(Qt::red, THUMBNAIL_PICTURE));
    const Measure ordinaryPictures = measure([&] { return showPictures(server, ordinaryPicture); });
    const QByteArray hugePng = Test::blackPngOf(HUGE_PICTURE);
    const std::pair<const char*, QByteArray> pictures[] = {
        {"20000 x 20000 PNG", hugePng},
        {"ICO holding it", Test::iconOf({hugePng})},
        {"4096 x 4096 PNG", Test::blackPngOf(LARGEST_PICTURE)},
    };
    for (const auto& [name, picture] : pictures) {
        const Measure tried =
            measure([&] { return showPictures(server, HttpAnswer(200, picture)); });
        const QByteArray title =
            name + QByteArray(" (") + QByteArray::number(picture.size() / 1024) + " KB)";
        finished &= report(title.constData(), ordinaryPictures, tried);
    }
    return finished;
}

bool measureGzipAnswers(HttpFixtureServer& server)
{
    const HttpAnswer ordinaryPicture = busyAnswer(Test::pngOf(Qt::red, THUMBNAIL_PICTURE));
    const Measure ordinaryPictures = measure([&] { return showPictures(server, ordinaryPicture); });
    const HttpAnswer twoGigabytes = gzipAnswer(2 * GIGABYTE);
    const HttpAnswer tenGigabytes = gzipAnswer(10 * GIGABYTE);
    const Measure thumbnails =
        measure([&] { return showPictures(server, twoGigabytes, ordinaryPicture); });
    bool finished = report("gzip thumbnails, 2 GB", ordinaryPictures, thumbnails);
    const Measure albumAndAdvert =
        measure([&] { return showPictures(server, ordinaryPicture, tenGigabytes); });
    finished &= report("gzip album picture, advert, 10 GB", ordinaryPictures, albumAndAdvert);

    const HttpAnswer ordinaryXml = busyAnswer(ORDINARY_XML);
    const std::tuple<const char*, MakeExchange, const HttpAnswer*> exchanges[] = {
        {"gzip radio playlist, 10 GB", playlistDownload, &tenGigabytes},
        {"gzip video search answer, 2 GB", videoSearch, &twoGigabytes},
    };
    for (const auto& [name, makeExchange, pAnswer] : exchanges) {
        const Measure ordinary = measure([&] { return receive(server, makeExchange, ordinaryXml); });
        const Measure hostile = measure([&] { return receive(server, makeExchange, *pAnswer); });
        finished &= report(name, ordinary, hostile);
    }
    return finished;
}

// Whether every scenario finished.
bool measureAll()
{
    // The refusals are logged once per picture and answer; they are what is measured.
    qInstallMessageHandler(Bench::silence);
    HttpFixtureServer server;
    CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    // The first exchange makes a network manager for its slot of the pool, which stays.
    receiveBody(server, xmlAnswer, 0);
    const bool longBodies = measureLongBodies(server);
    const bool largePictures = measureLargePictures(server);
    const bool gzipAnswers = measureGzipAnswers(server);
    return longBodies && largePictures && gzipAnswers;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::runGuiBenchmark(argc, argv, [](const QStringList&) { return measureAll(); });
}
