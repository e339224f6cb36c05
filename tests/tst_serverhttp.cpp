// How the local services program speaks HTTP to odd or hostile clients: refused queries and
// requests, ranges, streams to HTTP/1.0 clients, content types, files outside the served folders,
// clients that hold connections without asking, the listening backlog, its usage text, and a clean
// end on SIGTERM.
// tst_server checks the catalogue's answers and streams.
#include "protocol/csearchlyricshttpresponse.h"
#include "tests/support/localserverclient.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Orvik;

namespace {

// A generous bound for closings that come after a few seconds.
constexpr int CLOSE_TIMEOUT_MS = 30000;
// Together more clients than a server of a few hundred threads, one a client, could hold.
constexpr int IDLE_CLIENTS = 100;
constexpr int SLOW_CLIENTS = 600;
constexpr int SLOW_LINE_MS = 1000;
constexpr int MANY_RANGES = 2600;

using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

bool allClosed(const Sockets& sockets)
{
    return std::all_of(sockets.begin(), sockets.end(), [](const auto& pSocket) {
        return pSocket->state() == QAbstractSocket::UnconnectedState;
    });
}

} // namespace

class TestServerHttp : public QObject, private Test::LocalServerClient
{
    Q_OBJECT

private:
    // Sends the bytes on a connection of its own; what came back once at least that many
    // bytes arrived, or the server stopped sending.
    QByteArray exchange(const QByteArray& request, int bytes)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_server.port()));
        socket.write(request);
        QByteArray answer;
        while (answer.size() < bytes && socket.waitForReadyRead(ANSWER_TIMEOUT_MS))
            answer += socket.readAll();
        return answer;
    }

    void openConnections(int count, Sockets* pSockets)
    {
        for (int i = 0; i < count; ++i) {
            pSockets->push_back(std::make_unique<QTcpSocket>());
            pSockets->back()->connectToHost(QHostAddress::LocalHost, quint16(m_server.port()));
        }
    }

    // A folder of files and links below the served media folder, for this test only.
    void makeMediaFixture()
    {
        QVERIFY(m_outside.isValid());
        QFile(m_outside.filePath(QStringLiteral("secret.png"))).open(QIODevice::WriteOnly);
        m_mediaFixture =
            QStringLiteral("tst_serverhttp-%1").arg(QCoreApplication::applicationPid());
        QDir media(Test::LocalServer::mediaFolder());
        QVERIFY(media.mkpath(m_mediaFixture));
        QDir fixture(media.filePath(m_mediaFixture));
        for (const char* name : {"clip.webm", "sound.ogg", "song.mp3", "photo.jpg", "photo.JPEG",
                                 "notes.bin"}) {
            QFile file(fixture.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        }
        QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("secret.png")),
                            fixture.filePath(QStringLiteral("outside.png"))));
        QVERIFY(QFile::link(m_outside.path(), fixture.filePath(QStringLiteral("outside-folder"))));
        QVERIFY(QFile::link(fixture.filePath(QStringLiteral("song.mp3")),
                            fixture.filePath(QStringLiteral("inside.mp3"))));
    }

    QTemporaryDir m_outside;
    QString m_mediaFixture;

private slots:
    void initTestCase()
    {
        makeMediaFixture();
        QVERIFY(m_server.start());
    }

    // A clean end also means that the sanitisers found no leak.
    void cleanupTestCase()
    {
        QDir(Test::LocalServer::mediaFolder() + QLatin1Char('/') + m_mediaFixture)
            .removeRecursively();
        QVERIFY(m_server.stop());
    }

    void brokenQueriesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("lyric without lang")
            << "/melodara/services/getLyricXML_3?artist=a&title=b&album=";
        QTest::newRow("page that is not a number")
            << "/melodara/services/lyric_search.php?q=love&start=first&limit=20";
        QTest::newRow("negative page")
            << "/melodara/services/lyric_search.php?q=love&start=-1&limit=20";
        QTest::newRow("page number beyond the range")
            << "/melodara/services/lyric_search.php?q=love&start=99999999999999999999&limit=20";
        QTest::newRow("search of another type")
            << "/melodara/services/muze_music_search?type=albums&artist=&title=&start=0&limit=20";
        QTest::newRow("album picture size in words")
            << "/melodara/services/getAlbumArt?artist=a&album=b&title=c&size=big";
        QTest::newRow("video count missing")
            << "/melodara/services/getYouTubeVideoXML?artist=a&title=b&conn=1&youtube=false";
        QTest::newRow("latitude out of range")
            << "/melodara/services/getLocal?artist=&title=&lat=91&long=0&radius=10&max=50&device=";
        QTest::newRow("longitude in words")
            << "/melodara/services/getLocal?artist=&title=&lat=0&long=west&radius=10&max=50"
               "&device=";
        QTest::newRow("advert count missing")
            << "/melodara/services/adServiceXML?adStyle=&email=&device=8181";
        QTest::newRow("place text missing") << "/melodara/services/getLocationsXML";
        QTest::newRow("station id in words") << "/sbin/tunein-station.pls?id=abc";
        QTest::newRow("station id missing") << "/sbin/tunein-station.pls";
        QTest::newRow("watch page without video") << "/watch";
        QTest::newRow("player page without video")
            << "/mobile/maemo/mdytbplayer.html?play=false&width=800&height=480";
        QTest::newRow("player page width in words")
            << "/mobile/maemo/mdytbplayer.html?id=abc&play=false&width=wide&height=480";
        QTest::newRow("map script without key") << "/maps?file=api&v=2.121";
        QTest::newRow("map script version in words") << "/maps?file=api&v=two&key=k";
    }

    void brokenQueriesAreRefused()
    {
        QFETCH(QString, path);
        const Answer answer = get(path);
        QCOMPARE(answer.status, 400);
        QVERIFY(answer.body.startsWith("bad query"));
    }

    // Requests refused before any route reads them, or by every route; the server then closes the
    // connection (after a request with a body, without reading it).
    void unservableRequestsAreRefusedAndClosed_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray longPath(20 * 1024, 'a');
        const QByteArray longField = "X-Filler: " + QByteArray(20 * 1024, 'b') + "\r\n";
        QTest::newRow("first line beyond the head's bound")
            << "GET /" + longPath + " HTTP/1.1\r\nHost: x\r\n\r\n" << 414;
        QTest::newRow("fields beyond the head's bound")
            << "GET / HTTP/1.1\r\nHost: x\r\n" + longField + "\r\n" << 431;
        QTest::newRow("no HTTP head") << QByteArray("HELLO THERE\r\n\r\n") << 400;
        QTest::newRow("method other than GET and HEAD")
            << QByteArray("POST /sbin/tunein-station.pls?id=1 HTTP/1.1\r\nHost: x\r\n"
                          "Content-Length: 3\r\n\r\nabc")
            << 405;
    }

    void unservableRequestsAreRefusedAndClosed()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_server.port()));
        socket.write(request);
        QByteArray answer;
        while (socket.waitForReadyRead(ANSWER_TIMEOUT_MS))
            answer += socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '),
                 answer.left(80).constData());
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    }

    // Ranges of a 61 KB clip: one range, or a few merged into one, else the whole clip; the end
    // clamped to the clip's; a range past the end refused with the clip's length.
    void rangesAnswerOnePartOrTheWhole_data()
    {
        QTest::addColumn<QByteArray>("range");  // "NEAR" stands for the clip's length - 4
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");  // below 0: counted from the end
        QTest::addColumn<qint64>("size");   // -1: to the end
        QTest::newRow("one range") << QByteArray("bytes=10-19") << 206 << 10LL << 10LL;
        QTest::newRow("the last bytes") << QByteArray("bytes=-4") << 206 << -4LL << 4LL;
        QTest::newRow("end past the end clamped")
            << QByteArray("bytes=NEAR-400000") << 206 << -4LL << 4LL;
        QTest::newRow("overlapping ranges merged")
            << QByteArray("bytes=0-3,2-6") << 206 << 0LL << 7LL;
        QByteArray many = "bytes=0-";
        for (int i = 1; i < MANY_RANGES; ++i)
            many += ",0-";
        QTest::newRow("the same range many times") << many << 206 << 0LL << -1LL;
        QTest::newRow("ranges apart: the whole clip")
            << QByteArray("bytes=0-3,10-12") << 200 << 0LL << -1LL;
        QTest::newRow("a range that does not parse: the whole clip")
            << QByteArray("bytes=9-2") << 200 << 0LL << -1LL;
        QTest::newRow("start past the end") << QByteArray("bytes=400000-") << 416 << 0LL << 0LL;
    }

    void rangesAnswerOnePartOrTheWhole()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, size);
        const QString clip = QStringLiteral("/media/clips/ball.ogv");
        const QByteArray whole = get(clip).body;
        QVERIFY(!whole.isEmpty());
        const qint64 length = whole.size();
        range.replace("NEAR", QByteArray::number(length - 4));
        const Answer answer = get(clip, range);
        QCOMPARE(answer.status, status);
        if (first < 0)
            first += length;
        if (size < 0)
            size = length - first;
        QCOMPARE(answer.body, whole.mid(first, size));
        const QByteArray contentRange =
            status == 416 ? "bytes */" + QByteArray::number(length)
            : status == 206
                ? QStringLiteral("bytes %1-%2/%3").arg(first).arg(first + size - 1).arg(length).toLatin1()
                : QByteArray();
        QCOMPARE(answer.contentRange, contentRange);
    }

    // A stream has no ranges; an HTTP/1.0 client gets it without chunks, until the connection
    // closes.
    void streamsAnswerWholeInTheClientsVersion_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("chunked");
        QTest::newRow("HTTP/1.1 with a range")
            << QByteArray("GET /stream/104 HTTP/1.1\r\nHost: x\r\nRange: bytes=100-\r\n\r\n")
            << true;
        QTest::newRow("HTTP/1.0") << QByteArray("GET /stream/104 HTTP/1.0\r\n\r\n") << false;
    }

    void streamsAnswerWholeInTheClientsVersion()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, chunked);
        const QByteArray answer = exchange(request, 1000);
        const int headEnd = answer.indexOf("\r\n\r\n");
        QVERIFY(headEnd > 0);
        const QByteArray head = answer.left(headEnd).toLower();
        QVERIFY2(head.startsWith("http/1.1 200 ok"), head.constData());
        QVERIFY(!head.contains("content-range"));
        QCOMPARE(head.contains("transfer-encoding: chunked"), chunked);
        // Chunks start with their length in hex; the MP3 audio with a frame's sync byte.
        QCOMPARE(quint8(answer.at(headEnd + 4)) == 0xFF, !chunked);
    }

    void filesCarryTheirContentType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("type");
        const QString fixture = QStringLiteral("/media/") + m_mediaFixture + QLatin1Char('/');
        QTest::newRow("Ogg video") << "/media/clips/ball.ogv" << QByteArray("video/ogg");
        QTest::newRow("WebM video") << fixture + "clip.webm" << QByteArray("video/webm");
        QTest::newRow("Ogg audio") << fixture + "sound.ogg" << QByteArray("audio/ogg");
        QTest::newRow("MP3") << fixture + "song.mp3" << QByteArray("audio/mpeg");
        QTest::newRow("PNG") << "/tiles/0/0/0.png" << QByteArray("image/png");
        QTest::newRow("JPEG") << fixture + "photo.jpg" << QByteArray("image/jpeg");
        QTest::newRow("JPEG, suffix in capitals") << fixture + "photo.JPEG"
                                                  << QByteArray("image/jpeg");
        QTest::newRow("HTML") << "/mobile/maemo/mdytbplayer.html?id=a&play=false&width=800"
                                 "&height=480"
                              << QByteArray("text/html");
        QTest::newRow("script") << "/leaflet/leaflet.js" << QByteArray("application/javascript");
        QTest::newRow("map script") << "/maps?file=api&v=2.121&key=k"
                                    << QByteArray("application/javascript");
        QTest::newRow("style sheet") << "/leaflet/leaflet.css" << QByteArray("text/css");
        QTest::newRow("any other file") << fixture + "notes.bin"
                                        << QByteArray("application/octet-stream");
    }

    void filesCarryTheirContentType()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, type);
        const Answer answer = get(path);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.contentType, type);
    }

    void onlyFilesInsideTheFoldersAreServed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("link to a file inside") << "inside.mp3" << 200;
        QTest::newRow("link to a file outside") << "outside.png" << 404;
        QTest::newRow("file in a linked folder outside") << "outside-folder/secret.png" << 404;
        QTest::newRow("zero byte before another suffix") << "song.mp3%00.png" << 404;
    }

    void onlyFilesInsideTheFoldersAreServed()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QCOMPARE(get(QStringLiteral("/media/%1/%2").arg(m_mediaFixture, name)).status, status);
    }

    // Clients that send nothing, or a request head a line a second, hold no answer up, and the
    // server closes their connections before long.
    void searchIsAnsweredWhileClientsHoldConnections()
    {
        Sockets idle, slow;
        openConnections(SLOW_CLIENTS, &slow);
        openConnections(IDLE_CLIENTS, &idle);
        for (const auto& pSocket : slow)
            pSocket->write("GET / HTTP/1.1\r\n");
        QTimer trickle;
        connect(&trickle, &QTimer::timeout, [&slow] {
            for (const auto& pSocket : slow)
                pSocket->write("X-Slow: yes\r\n");
        });
        trickle.start(SLOW_LINE_MS);
        QTRY_VERIFY(std::all_of(slow.begin(), slow.end(), [](const auto& pSocket) {
            return pSocket->state() == QAbstractSocket::ConnectedState;
        }));
        const Answer answer = get(QStringLiteral("/melodara/services/lyric_search.php?q=the"
                                                 "&start=0&limit=20"));
        QCOMPARE(answer.status, 200);
        QVERIFY(recordCount<CSearchLyricsHttpResponse>(answer.body) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(allClosed(idle) && allClosed(slow), CLOSE_TIMEOUT_MS);
    }

    void listensWithTheSystemsLargestBacklog()
    {
        QFile maximum(QStringLiteral("/proc/sys/net/core/somaxconn"));
        QVERIFY(maximum.open(QIODevice::ReadOnly));
        QProcess sockets;
        sockets.start(QStringLiteral("ss"), {QStringLiteral("-ltnH"),
                                             QStringLiteral("sport = :%1").arg(m_server.port())});
        QVERIFY(sockets.waitForFinished());
        // State, queued connections, backlog, address, peer.
        const QStringList fields =
            QString::fromLatin1(sockets.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        QVERIFY(fields.size() > 2);
        QCOMPARE(fields[2].toInt(), maximum.readAll().trimmed().toInt());
    }

    void helpPrintsTheUsage()
    {
        QProcess server;
        server.start(Test::LocalServer::program(), {QStringLiteral("--help")});
        QVERIFY(server.waitForFinished());
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
        QVERIFY(server.readAllStandardOutput().startsWith("usage: melodara-server"));
    }
};

MELODARA_TEST_MAIN(TestServerHttp)
#include "tst_serverhttp.moc"
