// The network access of the program's web views: only web addresses load, whether a view is
// asked for one, an answer redirects to one or a page asks for one itself; and every answer that
// a page gets keeps the bounds of the program's own downloads: bodies, compressed answers and
// pictures. The map page and the web player page are tested with their own pages in
// tst_mappage and tst_webplayer.
#include "core/cpicturereader.h"
#include "tests/support/fifotrap.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/peakmemory.h"
#include "tests/support/picturefixture.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"
#include "transport/cnetworkbody.h"
#include "ui/cmdwebview.h"
#include "ui/cwebnetworkaccess.h"
#include "ui/cwebreply.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QWebFrame>

using namespace Orvik;
using Test::FifoTrap;
using Test::HttpAnswer;
using Test::HttpFixtureServer;

namespace {

const int LOAD_TIMEOUT_MS = 20000;
// How long a stream runs unread, and what the process may grow by meanwhile.
const int UNREAD_STREAM_MS = 1000;
const qint64 UNREAD_STREAM_MEMORY_LIMIT_KB = 16 * 1024;
const QByteArray PAGE_PATH = "/page";
const QByteArray MOVED_PATH = "/moved";
const QByteArray ANSWER_PATH = "/answer";
// What a page's script sets when the element or request it made has ended, loaded or not; a
// video element that failed tells it by its error alone.
const QString ENDED = QStringLiteral(
    "window.ended === true || !!(document.querySelector('video') || {}).error");

// Pages that ask for %1 in their own ways, each calling end() once it is done with it.
const char PICTURE_PAGE[] = R"html(<img src="%1" onload="end()" onerror="end()">)html";
const char SCRIPT_PAGE[] = R"html(<script src="%1" onload="end()" onerror="end()"></script>)html";
const char VIDEO_PAGE[] = R"html(<video src="%1" autoplay></video>)html";
// A request of the page's own script, asynchronous unless %3 is false; "result" is the length of
// the answer's text, or "error".
const char REQUEST_PAGE[] =
    R"html(<script>
       var request = new XMLHttpRequest();
       request.open("GET", "%1", %3);
       if (%2) request.setRequestHeader("Icy-Metadata", "1");
       request.onload = function () { window.result = request.responseText.length; end(); };
       request.onerror = function () { window.result = "error"; end(); };
       try { request.send(); } catch (e) { window.result = "error"; end(); }</script>)html";
const char END_SCRIPT[] = "<script>function end() { window.ended = true; }</script>";

// The first bytes of pictures that never tell their size: a JPEG's start followed by bytes that
// hold no marker, and a GIF of no colour table followed by a comment whose blocks never end.
const QByteArray JPEG_START("\xff\xd8", 2);
const QByteArray GIF_START("GIF89a\x10\x00\x10\x00\x00\x00\x00\x21\xfe", 15);

// "hello", compressed with gzip.
const QByteArray GZIPPED_HELLO("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xcb\x48\xcd\xc9\xc9\x07"
                               "\x00\x86\xa6\x10\x36\x05\x00\x00\x00",
                               25);

// How a page's script asks for an answer.
enum Asked
{
    BY_SCRIPT,
    AS_MEDIA_SOURCE,  // as the web engine's media source asks
    SYNCHRONOUSLY
};

} // namespace

Q_DECLARE_METATYPE(Asked)

class TestWebAccess : public QObject
{
    Q_OBJECT

private:
    HttpFixtureServer m_server;
    std::unique_ptr<CMDWebView> m_pView;

    QVariant js(const QString& script)
    {
        return m_pView->page()->mainFrame()->evaluateJavaScript(script);
    }

    // Loads the address and tells whether the page loaded.
    bool load(const QUrl& url)
    {
        QSignalSpy finished(m_pView.get(), &QWebView::loadFinished);
        m_pView->load(url);
        return waitFor(finished) && finished.first().first().toBool();
    }

    // Shows the page's markup from the fixture server and waits until it has ended what it asked
    // for.
    bool showPage(const QString& markup)
    {
        m_server.setAnswer(PAGE_PATH, HttpAnswer(200, (END_SCRIPT + markup).toUtf8())
                                          .withHeader("Content-Type", "text/html"));
        return load(m_server.url(PAGE_PATH)) && waitForEnd();
    }

    // The same as a page of the program's own resources, like the map page: such a page may load
    // local files, as far as the web engine is concerned.
    bool showResourcePage(const QString& markup)
    {
        QSignalSpy finished(m_pView.get(), &QWebView::loadFinished);
        m_pView->setHtml(END_SCRIPT + markup, QUrl(QStringLiteral("qrc:/")));
        return waitFor(finished) && waitForEnd();
    }

    // A page may end loading before the call that loads it returns.
    static bool waitFor(const QSignalSpy& finished)
    {
        return QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, LOAD_TIMEOUT_MS);
    }

    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return js(ENDED).toBool(); }, LOAD_TIMEOUT_MS);
    }

    QString answerAddress() const { return m_server.url(ANSWER_PATH).toString(); }

    // The reply to the web engine's own request for the answer.
    std::unique_ptr<QNetworkReply> ask(CWebNetworkAccess& access, bool mediaSource)
    {
        QNetworkRequest request(m_server.url(ANSWER_PATH));
        if (mediaSource)
            request.setRawHeader("Icy-Metadata", "1");
        return std::unique_ptr<QNetworkReply>(access.get(request));
    }

    // The network's own reply that the access passes on through the reply.
    static QNetworkReply* sourceOf(const CWebNetworkAccess& access, const QNetworkReply* pReply)
    {
        for (QNetworkReply* pChild : access.findChildren<QNetworkReply*>()) {
            if (pChild != pReply)
                return pChild;
        }
        return nullptr;
    }

    static QByteArray icoOf(const QSize& size)
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::black);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "ICO");
        return buffer.data();
    }

private slots:
    void init()
    {
        m_pView = std::make_unique<CMDWebView>();
        m_pView->resize(320, 240);
    }

    void cleanup() { m_pView.reset(); }

    // The address is a named pipe; reading it would hold the interface until somebody writes.
    void onlyWebAddressesAreLoaded_data()
    {
        QTest::addColumn<QString>("page");  // empty: the view itself is asked for the address
        QTest::addColumn<bool>("redirected");
        QTest::newRow("view asked") << QString() << false;
        // The web engine itself keeps an http page from redirecting to a local file: this row
        // holds without the network access as well.
        QTest::newRow("view redirected") << QString() << true;
        QTest::newRow("picture") << PICTURE_PAGE << false;
        QTest::newRow("picture redirected") << PICTURE_PAGE << true;
        QTest::newRow("script redirected") << SCRIPT_PAGE << true;
        QTest::newRow("video redirected") << VIDEO_PAGE << true;
    }

    void onlyWebAddressesAreLoaded()
    {
        QFETCH(QString, page);
        QFETCH(bool, redirected);
        FifoTrap pipe;
        QVERIFY(pipe.isValid());
        m_server.setAnswer(MOVED_PATH,
                           HttpAnswer(302).withHeader("Location", pipe.url().toEncoded()));
        const QUrl address = redirected ? m_server.url(MOVED_PATH) : pipe.url();
        const bool loaded =
            page.isEmpty() ? load(address) : showResourcePage(page.arg(address.toString()));
        QVERIFY(!pipe.wasOpened());
        QCOMPARE(loaded, !page.isEmpty());
    }

    // The answers to a request of the page's own script. A synchronous one is refused whatever
    // its answer: Qt would read all of it before the bounds see any.
    void bodiesAreBounded_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<QString>("result");
        const qint64 bound = CWebReply::MAX_BODY_SIZE;
        const auto typed = [](qint64 length, const QByteArray& type) {
            return HttpAnswer().withGeneratedBody(length).withHeader("Content-Type", type);
        };
        const QByteArray text = "text/plain";
        QTest::newRow("at the bound") << typed(bound, text) << BY_SCRIPT << QString::number(bound);
        QTest::newRow("a byte past it") << typed(bound + 1, text) << BY_SCRIPT << "error";
        QTest::newRow("endless, no length")
            << typed(HttpAnswer::ENDLESS, text) << BY_SCRIPT << "error";
        QTest::newRow("endless, synchronous")
            << typed(HttpAnswer::ENDLESS, text) << SYNCHRONOUSLY << "error";
        QTest::newRow("compressed")
            << HttpAnswer(200, GZIPPED_HELLO).withHeader("Content-Encoding", "gzip") << BY_SCRIPT
            << "error";
        QTest::newRow("video streams past it")
            << typed(bound + 1, "video/ogg") << AS_MEDIA_SOURCE << QString::number(bound + 1);
        QTest::newRow("video, not for the media source")
            << typed(bound + 1, "video/ogg") << BY_SCRIPT << "error";
        QTest::newRow("no video, for the media source")
            << typed(bound + 1, "image/png") << AS_MEDIA_SOURCE << "error";
    }

    void bodiesAreBounded()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(Asked, asked);
        QFETCH(QString, result);
        m_server.setAnswer(ANSWER_PATH, answer);
        const auto truth = [](bool value) {
            return value ? QStringLiteral("true") : QStringLiteral("false");
        };
        QVERIFY(showPage(QString::fromLatin1(REQUEST_PAGE)
                             .arg(answerAddress(), truth(asked == AS_MEDIA_SOURCE),
                                  truth(asked != SYNCHRONOUSLY))));
        QCOMPARE(js(QStringLiteral("String(window.result)")).toString(), result);
    }

    // A picture is refused by the size it declares, in every format that the engine decodes,
    // before the engine decodes it; SVG, which draws pictures of its own, is refused.
    void picturesAreBounded_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("shownWidth");  // 0: refused
        const int side = CPictureReader::MAX_SIDE;
        const QSize tooWide(side + 1, 1);
        const QByteArray png = "image/png";
        const QByteArray gif = "image/gif";
        const QByteArray icon = "image/x-icon";
        QTest::newRow("longest side") << Test::blackPngOf(QSize(side, 2)) << png << side;
        QTest::newRow("a pixel too wide") << Test::blackPngOf(QSize(side + 1, 2)) << png << 0;
        QTest::newRow("a pixel too high") << Test::blackPngOf(QSize(2, side + 1)) << png << 0;
        QTest::newRow("20000 x 20000") << Test::blackPngOf(QSize(20000, 20000)) << png << 0;
        QTest::newRow("icon") << icoOf(QSize(32, 32)) << icon << 32;
        QTest::newRow("icon holding a PNG too wide")
            << Test::iconOf({Test::blackPngOf(tooWide)}) << icon << 0;
        QTest::newRow("BMP, run-length encoded") << Test::bmpOf(30, 20) << QByteArray("image/bmp")
                                                 << 30;
        QTest::newRow("BMP, run-length encoded, 20000 x 20000")
            << Test::bmpOf(20000, 20000) << QByteArray("image/bmp") << 0;
        QTest::newRow("GIF, frames within the bounds")
            << Test::gifOf(QSize(1, 1), {QSize(2, 1), QSize(1, 2)}) << gif << 2;
        QTest::newRow("GIF whose first frame is wider than its screen")
            << Test::gifOf(QSize(1, 1), {tooWide}) << gif << 0;
        QTest::newRow("SVG showing a PNG")
            << Test::svgShowing(Test::blackPngOf(QSize(2, 2)), QSize(20, 20))
            << QByteArray("image/svg+xml") << 0;
    }

    void picturesAreBounded()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, type);
        QFETCH(int, shownWidth);
        m_server.setAnswer(ANSWER_PATH, HttpAnswer(200, picture).withHeader("Content-Type", type));
        QVERIFY(showPage(QString::fromLatin1(PICTURE_PAGE).arg(answerAddress())));
        QCOMPARE(js(QStringLiteral("document.querySelector('img').naturalWidth")).toInt(),
                 shownWidth);
    }

    // An answer of SVG, or whose first bytes are those of a picture whose size is not read here,
    // is refused before the engine gets a byte of it: the engine might decode it.
    void unmeasuredPicturesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("refused");
        const QByteArray svg = Test::svgShowing(Test::blackPngOf(QSize(2, 2)), QSize(20, 20));
        const QByteArray xml = "text/xml";
        QTest::newRow("SVG") << svg << QByteArray("image/svg+xml") << true;
        QTest::newRow("SVG of another type") << svg << xml << true;
        QTest::newRow("text of the type of SVG")
            << QByteArray("hello") << QByteArray("image/svg+xml; charset=utf-8") << true;
        QTest::newRow("TIFF") << QByteArray("MM\0*", 4) + QByteArray(200, '\0')
                              << QByteArray("application/octet-stream") << true;
        QTest::newRow("XML") << "<?xml version='1.0'?>\n<svgs>" + QByteArray(200, ' ') + "</svgs>"
                             << xml << false;
    }

    void unmeasuredPicturesAreRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(bool, refused);
        m_server.setAnswer(ANSWER_PATH, HttpAnswer(200, body).withHeader("Content-Type", type));
        CWebNetworkAccess access;
        const auto reply = ask(access, false);
        QVERIFY(QTest::qWaitFor([&reply] { return reply->isFinished(); }, LOAD_TIMEOUT_MS));
        QCOMPARE(reply->error(), refused ? QNetworkReply::ContentAccessDenied
                                         : QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), refused ? QByteArray() : body);
    }

    // A GIF's frames may come after any length of body: it is passed on as far as its blocks were
    // walked, and a frame's pixels only once its size passed.
    void gifIsPassedOnAsFarAsWalked_data()
    {
        QTest::addColumn<QSize>("lastFrame");
        QTest::addColumn<bool>("refused");
        QTest::newRow("frames within the bounds") << QSize(CPictureReader::MAX_SIDE, 1) << false;
        QTest::newRow("a frame too wide") << QSize(CPictureReader::MAX_SIDE + 1, 1) << true;
    }

    void gifIsPassedOnAsFarAsWalked()
    {
        QFETCH(QSize, lastFrame);
        QFETCH(bool, refused);
        // Frames far longer than a picture's head, and than what waits unread.
        const int pixels = 8 * CWebReply::MAX_PICTURE_HEAD_SIZE;
        const QList<QSize> frames = {QSize(1, 1), QSize(2, 2)};
        const QByteArray walked = Test::gifOf(QSize(1, 1), frames, pixels).chopped(1);
        const QByteArray gif = Test::gifOf(QSize(1, 1), frames + QList<QSize>{lastFrame}, pixels);
        m_server.setAnswer(ANSWER_PATH,
                           HttpAnswer(200, gif).withHeader("Content-Type", "image/gif"));
        CWebNetworkAccess access;
        const auto reply = ask(access, false);
        QByteArray read;
        QVERIFY(QTest::qWaitFor(
            [&reply, &read] {
                read += reply->readAll();
                return reply->isFinished();
            },
            LOAD_TIMEOUT_MS));
        read += reply->readAll();
        QCOMPARE(reply->error(), refused ? QNetworkReply::ContentAccessDenied
                                         : QNetworkReply::NoError);
        QCOMPARE(read, refused ? walked.left(read.size()) : gif);
        QVERIFY(read.size() > CWebReply::MAX_PICTURE_HEAD_SIZE);
    }

    // A redirection goes to the web only: the engine itself would follow one to content written
    // into the address, or to the program's resources, which no bound holds.
    void redirectionsGoOnlyToTheWeb_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("resourcePage");  // the page is the program's own, like the map
        QTest::addColumn<int>("shownWidth");     // 0: refused
        const QByteArray png = Test::blackPngOf(QSize(CPictureReader::MAX_SIDE + 1, 2));
        const QByteArray inlinePng = Test::dataAddress("image/png", png);
        const QByteArray resource = "qrc:/res_app/img/map_avatar_default.png";
        QTest::newRow("to a data: picture") << inlinePng << false << 0;
        QTest::newRow("to a data: picture, from the program's page") << inlinePng << true << 0;
        QTest::newRow("to a resource, from the program's page") << resource << true << 0;
        QTest::newRow("to the web") << m_server.url(ANSWER_PATH).toEncoded() << false << 2;
    }

    void redirectionsGoOnlyToTheWeb()
    {
        QFETCH(QByteArray, target);
        QFETCH(bool, resourcePage);
        QFETCH(int, shownWidth);
        m_server.setAnswer(MOVED_PATH, HttpAnswer(302).withHeader("Location", target));
        m_server.setAnswer(ANSWER_PATH, HttpAnswer(200, Test::blackPngOf(QSize(2, 2)))
                                            .withHeader("Content-Type", "image/png"));
        const QString page =
            QString::fromLatin1(PICTURE_PAGE).arg(m_server.url(MOVED_PATH).toString());
        QVERIFY(resourcePage ? showResourcePage(page) : showPage(page));
        QCOMPARE(js(QStringLiteral("document.querySelector('img').naturalWidth")).toInt(),
                 shownWidth);
    }

    // A page itself redirected away from the web does not load.
    void pageRedirectedAwayFromTheWebFails()
    {
        m_server.setAnswer(MOVED_PATH, HttpAnswer(302).withHeader(
                                           "Location", "data:text/html,<p>moved</p>"));
        QVERIFY(!load(m_server.url(MOVED_PATH)));
    }

    // Bytes that begin like a picture are held until it tells its size, and no longer than its
    // head's bound; the media source's stream is no picture and is never held.
    void pictureHeadIsAwaitedWithinABound_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("mediaSource");
        QTest::addColumn<bool>("streamed");  // false: refused before the engine gets a byte
        QTest::newRow("JPEG") << JPEG_START << QByteArray("image/jpeg") << false << false;
        QTest::newRow("GIF") << GIF_START << QByteArray("image/gif") << false << false;
        QTest::newRow("video like a JPEG") << JPEG_START << QByteArray("video/ogg") << true << true;
        QTest::newRow("video like a GIF") << GIF_START << QByteArray("video/ogg") << true << true;
    }

    void pictureHeadIsAwaitedWithinABound()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, type);
        QFETCH(bool, mediaSource);
        QFETCH(bool, streamed);
        // Within the bound of a body, well past that of a picture's head.
        const qint64 length = streamed ? HttpAnswer::ENDLESS : 4 * CWebReply::MAX_PICTURE_HEAD_SIZE;
        m_server.setAnswer(ANSWER_PATH, HttpAnswer()
                                            .withGeneratedBody(length, head)
                                            .withHeader("Content-Type", type));
        CWebNetworkAccess access;
        const auto reply = ask(access, mediaSource);
        QSignalSpy released(reply.get(), &QNetworkReply::readyRead);
        if (!streamed) {
            QVERIFY(QTest::qWaitFor([&reply] { return reply->isFinished(); }, LOAD_TIMEOUT_MS));
            QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
            QCOMPARE(released.count(), 0);
            return;
        }
        qint64 read = 0;
        qint64 mostWaiting = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                mostWaiting = qMax(mostWaiting, reply->bytesAvailable());
                read += reply->readAll().size();
                return read > CWebReply::MAX_BODY_SIZE;
            },
            LOAD_TIMEOUT_MS));
        QVERIFY(mostWaiting <= CNetworkBody::READ_BUFFER_SIZE);
    }

    // A stream that the engine leaves unread waits a piece at a time, the connection unread.
    void unreadStreamWaitsWithinABound()
    {
        m_server.setAnswer(ANSWER_PATH, HttpAnswer()
                                            .withGeneratedBody(HttpAnswer::ENDLESS)
                                            .withHeader("Content-Type", "video/ogg"));
        CWebNetworkAccess access;
        Test::PeakMemory memory;
        QVERIFY(memory.start());
        const auto reply = ask(access, true);
        QVERIFY(QTest::qWaitFor([&reply] { return reply->bytesAvailable() > 0; },
                                LOAD_TIMEOUT_MS));
        QTest::qWait(UNREAD_STREAM_MS);
        QVERIFY(!reply->isFinished());
        QVERIFY(reply->bytesAvailable() <= CNetworkBody::READ_BUFFER_SIZE);
        QVERIFY2(memory.growthKilobytes() < UNREAD_STREAM_MEMORY_LIMIT_KB,
                 qPrintable(QStringLiteral("%1 KB").arg(memory.growthKilobytes())));
    }

    // A reply that the engine aborts as its body comes ends once, whether the body comes as it
    // arrives or, held back as a possible picture, at its end: the end of its source, which the
    // abort brings, ends nothing more.
    void abortEndsTheReplyOnce_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::newRow("short, at its end") << HttpAnswer(200, "hello");
        QTest::newRow("long, as it comes")
            << HttpAnswer().withGeneratedBody(8 * CNetworkBody::READ_BUFFER_SIZE);
    }

    void abortEndsTheReplyOnce()
    {
        QFETCH(HttpAnswer, answer);
        m_server.setAnswer(ANSWER_PATH, answer);
        CWebNetworkAccess access;
        const auto reply = ask(access, false);
        QPointer<QNetworkReply> source = sourceOf(access, reply.get());
        QVERIFY(source);
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        connect(reply.get(), &QNetworkReply::readyRead, reply.get(), &QNetworkReply::abort);
        QVERIFY(QTest::qWaitFor([&source] { return !source || source->isFinished(); },
                                LOAD_TIMEOUT_MS));
        // What the source's end queued has run.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    }
};


MELODARA_TEST_MAIN(TestWebAccess)
#include "tst_webaccess.moc"
