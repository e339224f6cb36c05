// The program's peak memory, and the longest time its event loop is kept from answering, while
// hostile answers arrive, beside the same work with ordinary answers in the same run:
// - pictures: five video thumbnails, the album picture and the advert picture, all of them a PNG
//   of 1.2 MB that declares 20000 x 20000 pixels (refused), or the largest picture decoded
//   (4096 x 4096), beside the same with a PNG of 120 x 90;
// - long bodies: an XML answer, a picture download and a playlist download answered with 200 MB
//   (with its length announced) and with an endless body (no length), beside the same answered
//   with a few hundred bytes.
// The peak is the process's peak resident size (VmHWM of /proc/self/status), reset before each
// scenario, less the resident size at rest before it. The answers come from the tests' fixture
// server in this process, which makes a long body while it sends it and holds none of it.
// Build with -DCMAKE_BUILD_TYPE=Release and run by hand.
#include "bench/guibenchmain.h"
#include "bench/memorymeter.h"
#include "core/cpicturereader.h"
#include "mediaplayer/cradioplaylist.h"
#include "modelview/cvideosearchlistmodel.h"
#include "pages/cadvertlabel.h"
#include "pages/calbumpict.h"
#include "protocol/csearchlyricshttprequest.h"
#include "protocol/cservicehosts.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/pngfixture.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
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

void report(const char* name, const Measure& ordinary, const Measure& tried)
{
    std::printf("%-34s ordinary: +%6.1f MB, stall %3lld ms   this: +%6.1f MB, stall %3lld ms, "
                "peak %6.1f MB%s\n",
                name, megabytes(ordinary.peakKb - ordinary.restingKb), ordinary.stallMs,
                megabytes(tried.peakKb - tried.restingKb), tried.stallMs, megabytes(tried.peakKb),
                ordinary.finished && tried.finished ? "" : "   (DID NOT FINISH)");
}

QByteArray address(const HttpFixtureServer& server, const QByteArray& path)
{
    return server.url(path).toEncoded();
}

// Thumbnails, album picture and advert picture, all at once, as on the player page beside the
// video list.
bool showPictures(HttpFixtureServer& server, const QByteArray& picture)
{
    const QByteArray picturePath = "/picture.png";
    server.setAnswer(picturePath, HttpAnswer(200, picture));
    QByteArray videos = "<videos>";
    for (int row = 0; row < THUMBNAILS; ++row)
        videos += "<video><title>Video</title><video_id>v" + QByteArray::number(row)
                  + "</video_id><thumbnail>" + address(server, picturePath) + "?row="
                  + QByteArray::number(row) + "</thumbnail></video>";
    server.setAnswer("/melodara/services/getYouTubeVideoXML", HttpAnswer(200, videos + "</videos>"));
    server.setAnswer("/melodara/services/getAlbumArt",
                     HttpAnswer(200, "<albumArt><largeImageUrl>" + address(server, picturePath)
                                         + "</largeImageUrl></albumArt>"));
    server.setAnswer("/melodara/services/adServiceXML",
                     HttpAnswer(200, "<ads><ad><text>Advert</text><image>"
                                         + address(server, picturePath) + "</image></ad></ads>"));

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

using MakeExchange = std::function<std::unique_ptr<CHttpTransaction>(const HttpFixtureServer&)>;

// One exchange answered with a body of that length (or an endless one), or with a short XML answer
// for 0.
bool receiveBody(HttpFixtureServer& server, const MakeExchange& makeExchange, qint64 length)
{
    HttpAnswer answer(200, "<results><result><title>Song</title><weight>1</weight></result>"
                           "</results>");
    if (length != 0)
        answer.withGeneratedBody(length);
    server.enqueue(answer);
    const std::unique_ptr<CHttpTransaction> exchange = makeExchange(server);
    return exchange->start() == CHttpTransaction::RESULT_OK
           && QTest::qWaitFor(
               [&] { return exchange->getState() == CHttpTransaction::STATE_DONE; }, TIMEOUT_MS);
}

std::unique_ptr<CHttpTransaction> xmlAnswer(const HttpFixtureServer&)
{
    auto search = std::make_unique<CSearchLyricsHttpRequest>();
    search->prepare(QStringLiteral("phrase"), 0, 20);
    return search;
}

std::unique_ptr<CHttpTransaction> pictureDownload(const HttpFixtureServer& server)
{
    auto download = std::make_unique<CHttpTransaction>();
    download->setUrl(server.url("/picture.png"));
    return download;
}

// As the radio player downloads a playlist.
std::unique_ptr<CHttpTransaction> playlistDownload(const HttpFixtureServer& server)
{
    auto download = pictureDownload(server);
    download->setMaxBodySize(CRadioPlaylist::MAX_SIZE);
    return download;
}

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

void measureAll()
{
    // The refusals are logged once per picture and answer; they are what is measured.
    qInstallMessageHandler(silence);
    HttpFixtureServer server;
    CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));

    const std::pair<const char*, MakeExchange> exchanges[] = {
        {"XML answer", xmlAnswer},
        {"picture download", pictureDownload},
        {"playlist download", playlistDownload},
    };
    // The first exchange makes a network manager for its slot of the pool, which stays.
    receiveBody(server, xmlAnswer, 0);
    for (const auto& [name, makeExchange] : exchanges) {
        const Measure ordinary = measure([&] { return receiveBody(server, makeExchange, 0); });
        for (const qint64 length : {LONG_BODY, HttpAnswer::ENDLESS}) {
            const Measure hostile =
                measure([&] { return receiveBody(server, makeExchange, length); });
            const QByteArray title =
                (length == LONG_BODY ? "200 MB " : "endless ") + QByteArray(name);
            report(title.constData(), ordinary, hostile);
        }
    }
    const QByteArray ordinaryPicture = Test::pngOf(Qt::red, THUMBNAIL_PICTURE);
    const Measure ordinaryPictures = measure([&] { return showPictures(server, ordinaryPicture); });
    for (const QSize& size : {HUGE_PICTURE, LARGEST_PICTURE}) {
        const QByteArray picture = Test::blackPngOf(size);
        const Measure tried = measure([&] { return showPictures(server, picture); });
        const QByteArray title = QByteArray::number(size.width()) + " x "
                                 + QByteArray::number(size.height()) + " pictures ("
                                 + QByteArray::number(picture.size() / 1024) + " KB)";
        report(title.constData(), ordinaryPictures, tried);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::runGuiBenchmark(argc, argv, [](const QStringList&) { measureAll(); });
}
