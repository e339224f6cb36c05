// How the local services program speaks HTTP to odd or hostile clients: refused queries and
// requests (versions, methods, Host fields, empty lines), pipelined requests, the date of every
// answer, absolute targets, ranges (and If-Range), large files read slowly, answers that clients
// never take, streams to HTTP/1.0 clients and to listeners that stop reading, content types,
// files outside the served folders, clients that hold connections without asking, the listening
// backlog, its I/O threads, its usage text, and a clean end on SIGTERM. Every read has a
// deadline, so that a server that holds a connection open fails the test rather than hanging it.
// tst_server checks the catalogue's answers and streams.
#include "protocol/csearchlyricshttpresponse.h"
#include "tests/support/localserverclient.h"
#include "tests/support/pacedclients.h"
#include "tests/support/rawclient.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>

using namespace Orvik;

namespace {

// A generous bound for closings that come after a few seconds.
constexpr int CLOSE_TIMEOUT_MS = 30000;
// Together more clients than a server of a few hundred threads, one a client, could hold.
constexpr int IDLE_CLIENTS = 100;
constexpr int SLOW_CLIENTS = 600;
constexpr int SLOW_LINE_MS = 1000;
constexpr int MANY_RANGES = 2600;
// A radio listener that falls this far behind its station's pace (its head start aside) is cut.
const QString STALL_SECONDS = QStringLiteral("2");
// A file that a reader at the slow pace takes well over the 5 s that the server gives a piece
// to be taken, beyond what the kernel's buffers hold.
constexpr int LARGE_FILE_BYTES = 32 * 1024 * 1024;
constexpr qint64 SLOW_READ_BYTES_PER_SECOND = 4 * 1024 * 1024;
// Far slower than the kernel's buffers take, and still far faster than a piece of 64 KB in 5 s.
constexpr qint64 SLOWER_READ_BYTES_PER_SECOND = 100 * 1024;
constexpr int SLOWER_READ_MS = 7000;
// A reader that keeps its pace this long keeps it for the whole read, since a read that lasts
// longer fails.
constexpr int WHOLE_READ = CLOSE_TIMEOUT_MS;
constexpr int SLOW_READ_BUFFER = 64 * 1024;
constexpr int READ_WAIT_MS = 1000;
const char* const STILL_OPEN = "the server still holds the connection open";

using Test::PacedClients;
using Test::RawClient;
using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

bool allClosed(const Sockets& sockets)
{
    return std::all_of(sockets.begin(), sockets.end(), [](const auto& pSocket) {
        return pSocket->state() == QAbstractSocket::UnconnectedState;
    });
}

// The statuses of the answers in the bytes, in order.
QList<int> statusesOf(const QByteArray& answers)
{
    QList<int> statuses;
    static const QRegularExpression statusLine(QStringLiteral("HTTP/1\\.1 (\\d{3}) "));
    auto matches = statusLine.globalMatch(QString::fromLatin1(answers));
    while (matches.hasNext())
        statuses << matches.next().captured(1).toInt();
    return statuses;
}

// The Date fields of the answers in the bytes, in order; a date not in HTTP's form reads as an
// invalid time.
QList<QDateTime> datesOf(const QByteArray& answers)
{
    static const QRegularExpression dateField(QStringLiteral("\r\nDate: ([^\r]*)\r\n"));
    QList<QDateTime> dates;
    auto matches = dateField.globalMatch(QString::fromLatin1(answers));
    while (matches.hasNext()) {
        QDateTime date = QLocale::c().toDateTime(matches.next().captured(1),
                                                 QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
        date.setTimeSpec(Qt::UTC);
        dates << date;
    }
    return dates;
}

} // namespace

class TestServerHttp : public QObject, private Test::LocalServerClient
{
    Q_OBJECT

private:
    // Sends the bytes on a connection of its own; what came back once at least that many
    // bytes arrived, the server closed the connection or the time for an answer was out.
    QByteArray exchange(const QByteArray& request, int bytes)
    {
        RawClient client(m_server.port(), RawClient::SYSTEM_RECEIVE_BUFFER);
        QByteArray answer;
        const QDeadlineTimer deadline(ANSWER_TIMEOUT_MS);
        if (!client.send(request))
            return answer;
        while (answer.size() < bytes && !deadline.hasExpired()
               && client.read(bytes, &answer, int(deadline.remainingTime()))) {
        }
        return answer;
    }

    // The kernel's send buffer of the server's end of a client's connection (ss: "tb"); 0 when
    // there is none.
    qint64 serverSendBuffer(int clientPort)
    {
        QProcess sockets;
        sockets.start(QStringLiteral("ss"),
                      {QStringLiteral("-tmnHO"), QStringLiteral("sport = :%1 and dport = :%2")
                                                     .arg(m_server.port())
                                                     .arg(clientPort)});
        if (!sockets.waitForFinished())
            return 0;
        static const QRegularExpression sendBuffer(QStringLiteral("\\btb(\\d+)"));
        return sendBuffer.match(QString::fromLatin1(sockets.readAllStandardOutput()))
            .captured(1)
            .toLongLong();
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
        m_largeFile.resize(LARGE_FILE_BYTES);
        QRandomGenerator(LARGE_FILE_BYTES)
            .fillRange(reinterpret_cast<quint32*>(m_largeFile.data()),
                       LARGE_FILE_BYTES / int(sizeof(quint32)));
        QFile large(fixture.filePath(QStringLiteral("large.bin")));
        QVERIFY(large.open(QIODevice::WriteOnly) && large.write(m_largeFile) == LARGE_FILE_BYTES);
    }

    QTemporaryDir m_outside;
    QString m_mediaFixture;
    QByteArray m_largeFile;

private slots:
    void initTestCase()
    {
        makeMediaFixture();
        QVERIFY(m_server.start({QStringLiteral("--stall-seconds"), STALL_SECONDS}));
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

    // Requests sent in one write are answered in turn until one that the server refuses before
    // any route reads it, or one with a body; the server then closes the connection (without
    // reading the body), and what followed never runs. Every answer carries the date at which it
    // was sent.
    void answersComeInTurnUntilTheConnectionCloses_data()
    {
        QTest::addColumn<QByteArray>("requests");
        QTest::addColumn<QList<int>>("statuses");
        const QByteArray longPath(20 * 1024, 'a');
        const QByteArray longField = "X-Filler: " + QByteArray(20 * 1024, 'b') + "\r\n";
        const QByteArray unknownStation =
            "GET /sbin/tunein-station.pls?id=99999 HTTP/1.1\r\nHost: x\r\n\r\n";
        const QByteArray playlist = "GET /sbin/tunein-station.pls?id=109 HTTP/1.1\r\nHost: x\r\n";
        const QByteArray lastRequest =
            "GET /sbin/tunein-station.pls?id=99999 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
            "\r\n";
        QTest::newRow("first line beyond the head's bound")
            << "GET /" + longPath + " HTTP/1.1\r\nHost: x\r\n\r\n" << QList<int>{414};
        QTest::newRow("first line beyond the head's bound, after another request")
            << unknownStation + "GET /" + longPath + " HTTP/1.1\r\nHost: x\r\n\r\n"
            << QList<int>{404, 414};
        QTest::newRow("fields beyond the head's bound")
            << "GET / HTTP/1.1\r\nHost: x\r\n" + longField + "\r\n" << QList<int>{431};
        // A first line longer than the server's first read of a connection.
        QTest::newRow("fields beyond the head's bound, after a long first line")
            << "GET /" + QByteArray(600, 'a') + " HTTP/1.1\r\nHost: x\r\n" + longField + "\r\n"
            << QList<int>{431};
        QTest::newRow("no HTTP head") << QByteArray("HELLO THERE\r\n\r\n") << QList<int>{400};
        QTest::newRow("method other than GET and HEAD")
            << QByteArray("POST /sbin/tunein-station.pls?id=1 HTTP/1.1\r\nHost: x\r\n"
                          "Content-Length: 3\r\n\r\nabc")
            << QList<int>{405};
        QTest::newRow("method that HTTP does not know")
            << "FOO /sbin/tunein-station.pls?id=1 HTTP/1.1\r\nHost: x\r\n\r\n" + lastRequest
            << QList<int>{501, 404};
        // Method names are compared with case.
        QTest::newRow("known method in lower case")
            << "get /sbin/tunein-station.pls?id=1 HTTP/1.1\r\nHost: x\r\n\r\n" + lastRequest
            << QList<int>{501, 404};
        QTest::newRow("empty line before the request")
            << "\r\n" + lastRequest << QList<int>{404};
        QTest::newRow("empty lines after a request")
            << unknownStation + "\r\n\r\n" + lastRequest << QList<int>{404, 404};
        QTest::newRow("more empty lines than are skipped")
            << QByteArray("\r\n").repeated(100) + lastRequest << QList<int>{400};
        QTest::newRow("later HTTP/1 version, served as HTTP/1.1")
            << "GET /sbin/tunein-station.pls?id=99999 HTTP/1.2\r\nHost: x\r\n\r\n" + lastRequest
            << QList<int>{404, 404};
        QTest::newRow("another major version (the HTTP/2 preface)")
            << QByteArray("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n") << QList<int>{505};
        QTest::newRow("HTTP/1.1 without Host")
            << "GET /sbin/tunein-station.pls?id=109 HTTP/1.1\r\n\r\n" + unknownStation
            << QList<int>{400};
        for (const char* host : {"a b", "x/y", "x:http", "[::1", "[::1]x", "a%zz"}) {
            QTest::addRow("Host \"%s\"", host)
                << "GET /sbin/tunein-station.pls?id=109 HTTP/1.1\r\nHost: " + QByteArray(host)
                       + "\r\n\r\n" + unknownStation
                << QList<int>{400};
        }
        QTest::newRow("Host of an IPv6 address and a port")
            << QByteArray("GET /sbin/tunein-station.pls?id=109 HTTP/1.1\r\nHost: [::1]:80\r\n"
                          "Connection: close\r\n\r\n")
            << QList<int>{200};
        for (const char* coding : {"gzip", "identity", "chunked, identity"}) {
            QTest::addRow("body coded %s, a request after it", coding)
                << playlist + "Transfer-Encoding: " + coding + "\r\n\r\n" + playlist + "\r\n"
                << QList<int>{400};
        }
        QTest::newRow("two Host fields")
            << playlist + "Host: y\r\n\r\n" + unknownStation << QList<int>{400};
        QTest::newRow("HEAD of a stream, requests after it")
            << "HEAD /stream/104 HTTP/1.1\r\nHost: x\r\n\r\n" + unknownStation + playlist
                   + "Connection: close\r\n\r\n"
            << QList<int>{200, 404, 200};
    }

    void answersComeInTurnUntilTheConnectionCloses()
    {
        QFETCH(QByteArray, requests);
        QFETCH(QList<int>, statuses);
        const qint64 sent = QDateTime::currentSecsSinceEpoch();
        RawClient client(m_server.port(), RawClient::SYSTEM_RECEIVE_BUFFER);
        QVERIFY(client.send(requests));
        QByteArray answers;
        QVERIFY2(client.readUntilClosed(&answers, ANSWER_TIMEOUT_MS), STILL_OPEN);
        QCOMPARE(statusesOf(answers), statuses);
        const QList<QDateTime> dates = datesOf(answers);
        QCOMPARE(dates.size(), statuses.size());
        // A date is sent in whole seconds, from a clock that may be a tick behind this one.
        const qint64 received = QDateTime::currentSecsSinceEpoch();
        for (const QDateTime& date : dates) {
            QVERIFY2(date.isValid() && date.toSecsSinceEpoch() >= sent - 1
                         && date.toSecsSinceEpoch() <= received,
                     qPrintable(date.toString(Qt::ISODate)));
        }
    }

    // The host of an absolute target stands in place of the Host field.
    void absoluteTargetsAreServedForTheirHost()
    {
        const QByteArray host = "localhost:" + QByteArray::number(m_server.port());
        RawClient client(m_server.port(), SLOW_READ_BUFFER);
        QVERIFY(client.send("GET http://" + host + "/sbin/tunein-station.pls?id=104 HTTP/1.1\r\n"
                            "Host: elsewhere:1\r\nConnection: close\r\n\r\n"));
        QByteArray answer;
        QVERIFY2(client.readUntilClosed(&answer, ANSWER_TIMEOUT_MS), STILL_OPEN);
        QCOMPARE(statusesOf(answer), QList<int>{200});
        QVERIFY2(answer.contains("\nFile1=http://" + host + "/stream/104"), answer.constData());
    }

    // Ranges of a 61 KB clip: one range, or a few merged into one, else the whole clip; the end
    // clamped to the clip's; a range past the end refused with the clip's length. The server
    // sends no validator, so that no If-Range field matches: the whole clip comes in place of the
    // part, or of the refusal.
    void rangesAnswerOnePartOrTheWhole_data()
    {
        QTest::addColumn<QByteArray>("range");  // "NEAR" stands for the clip's length - 4
        QTest::addColumn<QByteArray>("ifRange");  // empty: no If-Range field
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");  // below 0: counted from the end
        QTest::addColumn<qint64>("size");   // -1: to the end
        const QByteArray none;
        QTest::newRow("one range") << QByteArray("bytes=10-19") << none << 206 << 10LL << 10LL;
        QTest::newRow("the last bytes") << QByteArray("bytes=-4") << none << 206 << -4LL << 4LL;
        QTest::newRow("end past the end clamped")
            << QByteArray("bytes=NEAR-400000") << none << 206 << -4LL << 4LL;
        QTest::newRow("overlapping ranges merged")
            << QByteArray("bytes=0-3,2-6") << none << 206 << 0LL << 7LL;
        QTest::newRow("touching ranges merged")
            << QByteArray("bytes=0-9,10-19") << none << 206 << 0LL << 20LL;
        QTest::newRow("unit in capitals") << QByteArray("BYTES=0-9") << none << 206 << 0LL << 10LL;
        QByteArray many = "bytes=0-";
        for (int i = 1; i < MANY_RANGES; ++i)
            many += ",0-";
        QTest::newRow("the same range many times") << many << none << 206 << 0LL << -1LL;
        QTest::newRow("ranges apart: the whole clip")
            << QByteArray("bytes=0-3,10-12") << none << 200 << 0LL << -1LL;
        QTest::newRow("a range that does not parse: the whole clip")
            << QByteArray("bytes=9-2") << none << 200 << 0LL << -1LL;
        QTest::newRow("start past the end")
            << QByteArray("bytes=400000-") << none << 416 << 0LL << 0LL;
        QTest::newRow("If-Range: entity tag")
            << QByteArray("bytes=0-10") << QByteArray("\"x\"") << 200 << 0LL << -1LL;
        QTest::newRow("If-Range: date")
            << QByteArray("bytes=0-10") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << 200
            << 0LL << -1LL;
        QTest::newRow("If-Range: start past the end")
            << QByteArray("bytes=400000-") << QByteArray("\"x\"") << 200 << 0LL << -1LL;
    }

    void rangesAnswerOnePartOrTheWhole()
    {
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, ifRange);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, size);
        const QString clip = QStringLiteral("/media/clips/ball.ogv");
        const QByteArray whole = get(clip).body;
        QVERIFY(!whole.isEmpty());
        const qint64 length = whole.size();
        range.replace("NEAR", QByteArray::number(length - 4));
        Fields fields = {{"Range", range}};
        if (!ifRange.isEmpty())
            fields.append({"If-Range", ifRange});
        const Answer answer = get(clip, fields);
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

    // A file far larger than a client takes in one piece's time arrives whole and exact, a piece
    // at a time, to a reader that takes each piece in time, however little the kernel's buffers
    // hold of it then.
    void largeFilesArriveWholeToSlowReaders_data()
    {
        QTest::addColumn<qint64>("bytesPerSecond");
        QTest::addColumn<int>("slowMs");  // how long the reader keeps the pace, then takes all
        QTest::newRow("4 MB/s") << SLOW_READ_BYTES_PER_SECOND << WHOLE_READ;
        QTest::newRow("100 KB/s for 7 s") << SLOWER_READ_BYTES_PER_SECOND << SLOWER_READ_MS;
    }

    void largeFilesArriveWholeToSlowReaders()
    {
        QFETCH(qint64, bytesPerSecond);
        QFETCH(int, slowMs);
        RawClient client(m_server.port(), SLOW_READ_BUFFER);
        QVERIFY(client.send("GET /media/" + m_mediaFixture.toLatin1()
                            + "/large.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
        QElapsedTimer clock;
        clock.start();
        const QDeadlineTimer deadline(CLOSE_TIMEOUT_MS);
        QByteArray answer;
        while (client.read(SLOW_READ_BUFFER, &answer, READ_WAIT_MS)) {
            QVERIFY2(!deadline.hasExpired(), STILL_OPEN);
            const qint64 due = qint64(answer.size()) * 1000 / bytesPerSecond;
            if (clock.elapsed() < slowMs)
                QThread::msleep(quint64(std::max(0LL, due - clock.elapsed())));
        }
        const int headEnd = answer.indexOf("\r\n\r\n");
        QCOMPARE(statusesOf(answer.left(headEnd)), QList<int>{200});
        const QByteArray body = answer.mid(headEnd + 4);
        QCOMPARE(body.size(), m_largeFile.size());
        QVERIFY(body == m_largeFile);
    }

    // A range in the middle of a large file, which is read a piece at a time, holds the bytes
    // that lie there.
    void rangeOfALargeFileIsReadWhereItLies()
    {
        const int first = LARGE_FILE_BYTES / 2 + 12345;
        const Answer part = get(QStringLiteral("/media/%1/large.bin").arg(m_mediaFixture),
                                {{"Range", "bytes=" + QByteArray::number(first) + "-"
                                               + QByteArray::number(first + SLOW_READ_BUFFER)}});
        QCOMPARE(part.status, 206);
        QVERIFY(part.body == m_largeFile.mid(first, SLOW_READ_BUFFER + 1));
    }

    // A client that takes nothing of its answer is given up on after the time of a piece, and its
    // connection reset, so that the kernel drops what it still held for it rather than keep
    // trying to send it for as long as the client stays: whether the connection would be kept
    // for another request or closed after the answer.
    void answersGivenUpOnAreReset_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::newRow("connection kept") << QByteArray();
        QTest::newRow("connection closed") << QByteArray("Connection: close\r\n");
    }

    void answersGivenUpOnAreReset()
    {
        QFETCH(QByteArray, fields);
        RawClient client(m_server.port(), RawClient::LEAST_RECEIVE_BUFFER);
        QVERIFY(client.send("GET /media/clips/ball.ogv HTTP/1.1\r\nHost: x\r\n" + fields
                            + "\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(client.isCut(), CLOSE_TIMEOUT_MS);
        QCOMPARE(serverSendBuffer(client.localPort()), 0);
    }

    // A listener that takes nothing fills what the kernel holds for it, a second or two of its
    // audio, and is cut; another on the same station keeps hearing its stream.
    void listenerThatTakesNothingIsCutWhileOthersFlow()
    {
        qint64 heard = 0;
        const QString stream =
            m_server.base() + QStringLiteral("/stream/%1").arg(PacedClients::FAST_STATION);
        // Both end on every way out of the test, so that the reply never counts into a frame gone.
        const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> pReading(
            m_network.get(QNetworkRequest(QUrl(stream))));
        const QObject counting;
        connect(pReading.data(), &QNetworkReply::readyRead, &counting,
                [pReading = pReading.data(), &heard] { heard += pReading->readAll().size(); });
        RawClient stuck(m_server.port(), RawClient::LEAST_RECEIVE_BUFFER);
        QVERIFY(stuck.send(PacedClients::streamRequest(PacedClients::FAST_STATION)));
        QTRY_VERIFY(heard > 0);
        const qint64 sendBuffer = serverSendBuffer(stuck.localPort());
        QVERIFY(sendBuffer > 0);
        QVERIFY2(sendBuffer <= 2 * PacedClients::FAST_STATION_BYTES_PER_SECOND,
                 qPrintable(QString::number(sendBuffer)));
        QTRY_VERIFY_WITH_TIMEOUT(stuck.isCut(), CLOSE_TIMEOUT_MS);
        const qint64 heardAtCut = heard;
        QTRY_VERIFY(heard > heardAtCut + PacedClients::FAST_STATION_BYTES_PER_SECOND);
        QCOMPARE(pReading->error(), QNetworkReply::NoError);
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

    // Restricted to one processor, the server serves from one thread (and one waits for the stop
    // signals).
    void ioThreadsFollowTheAllowedProcessors()
    {
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one processor: nothing to restrict");
        cpu_set_t allowed;
        QCOMPARE(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; CPU_COUNT(&one) == 0; ++cpu) {
            if (CPU_ISSET(cpu, &allowed))
                CPU_SET(cpu, &one);
        }
        // The server started now inherits this thread's processors.
        QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
        Test::LocalServer restricted;
        const bool started = restricted.start();
        sched_setaffinity(0, sizeof(allowed), &allowed);
        QVERIFY(started);
        // Once it answers, it has started every thread.
        RawClient client(restricted.port(), SLOW_READ_BUFFER);
        QVERIFY(client.send("GET /sbin/newxml.phtml HTTP/1.1\r\nHost: x\r\n\r\n"));
        QByteArray answer;
        QVERIFY(client.read(SLOW_READ_BUFFER, &answer, READ_WAIT_MS) && !answer.isEmpty());
        QCOMPARE(restricted.status("Threads"), 2);
        QVERIFY(restricted.stop());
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
