// Measures what melodara-server holds for clients that take their answers slowly or not at all,
// beside the same work done by clients that keep up:
// - file readers: a large file (64 MB) read at full speed, at 5 MB/s through a 64 KB receive
//   buffer, and at 200 KB/s through it for 30 s, then at full speed: the bytes received, the
//   time, and the growth of the server's peak resident memory (VmHWM) during each answer;
// - clients that never read: 100 that ask for the 64 MB file, then 100 that ask for a 665 KB
//   file, each for 15 s: every second, what the kernel holds for the server's side of their
//   connections (ss: skmem "w" and "r") and for their own, how many of the server's sockets are
//   left in FIN-WAIT-1 (closed, their answer still unsent), the growth of all TCP memory
//   (/proc/net/sockstat, the whole machine's) and how many are still open;
// - radio listeners of a station (the 320 kbit/s one): 200 that read, for 10 s, 200 that read at
//   30 % of its pace and 200 that never read after their request, until the server has cut them
//   all or the time is up: the same, and the growth of the server's own resident memory
//   (RssAnon: neither the program's files nor the kernel's buffers).
// Exits 1 when it could not write its files, when a reader received fewer bytes than the file
// holds, when the station's pace is unknown, or when the server cut none of the listeners that
// never read.
// Usage: melodara-server-holdbench [--server PATH] [--station N] [--listeners N] [--seconds N]
//                                  [--file-mb N]
#include "bench/serversize.h"
#include "tests/support/localserver.h"
#include "tests/support/pacedclients.h"
#include "tests/support/rawclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <vector>

using namespace Orvik;

namespace {

constexpr qint64 KB = 1024;
constexpr qint64 MB = 1024 * KB;
constexpr int SLOW_RECEIVE_BUFFER = 64 * 1024;
constexpr int READ_BYTES = 64 * 1024;
constexpr int READING_SECONDS = 10;
constexpr int FILE_CLIENTS = 100;
constexpr int FILE_CLIENT_SECONDS = 15;
constexpr qint64 SMALL_FILE_BYTES = 665 * KB;
// Of the station's pace.
constexpr int SLOW_LISTENER_PERCENT = 30;
constexpr int REPORT_EVERY_SECONDS = 5;
constexpr qint64 PAGE_BYTES = 4096;
constexpr int NEVER = -1;

struct Settings
{
    QString server;
    int station = Test::PacedClients::FAST_STATION;  // Synth City
    int listeners = 200;
    int seconds = 90;
    int fileMb = 64;
};

// How a file is read: at a pace (0: as fast as it comes) for a time (ms), then as fast as it comes.
struct FileRead
{
    const char* name;
    qint64 bytesPerSecond;
    int receiveBuffer;
    int slowMs;
};

bool parseSettings(const QStringList& arguments, Settings* pSettings)
{
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        const QString& value = arguments[i + 1];
        bool ok = true;
        if (option == QLatin1String("--server"))
            pSettings->server = value;
        else if (option == QLatin1String("--station"))
            pSettings->station = value.toInt(&ok);
        else if (option == QLatin1String("--listeners"))
            pSettings->listeners = value.toInt(&ok);
        else if (option == QLatin1String("--seconds"))
            pSettings->seconds = value.toInt(&ok);
        else if (option == QLatin1String("--file-mb"))
            pSettings->fileMb = value.toInt(&ok);
        else
            ok = false;
        if (!ok)
            return false;
    }
    return arguments.size() % 2 == 1;
}

// The connection closes after the answer.
QByteArray request(const char* method, const QByteArray& target)
{
    return QByteArray(method) + ' ' + target
           + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// What the kernel holds for a set of clients' connections to the server: queued to send ("w")
// and received but not read ("r"), on the server's side and on the clients', and how many of
// the server's sockets are closed with bytes still unsent (FIN-WAIT-1).
struct KernelHold
{
    qint64 serverBytes = 0;
    qint64 clientBytes = 0;
    int finWait = 0;
};

KernelHold kernelHold(int port, const std::vector<int>& clientPorts)
{
    KernelHold hold;
    QProcess sockets;
    sockets.start(QStringLiteral("ss"),
                  {QStringLiteral("-tmnHO"),
                   QStringLiteral("sport = :%1 or dport = :%1").arg(port)});
    if (!sockets.waitForFinished())
        return hold;
    const std::set<int> clients(clientPorts.begin(), clientPorts.end());
    // State, queues, local address, peer address, ..., skmem:(r..,rb..,t..,tb..,f..,w..
    static const QRegularExpression line(QStringLiteral(
        "^(\\S+)\\s+\\d+\\s+\\d+\\s+\\S+:(\\d+)\\s+\\S+:(\\d+).*skmem:\\(r(\\d+),.*?,w(\\d+),"));
    for (const QString& text :
         QString::fromLatin1(sockets.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        const int local = match.captured(2).toInt();
        const int peer = match.captured(3).toInt();
        const qint64 bytes = match.captured(4).toLongLong() + match.captured(5).toLongLong();
        if (local == port && clients.count(peer) > 0) {
            hold.serverBytes += bytes;
            hold.finWait += match.captured(1) == QLatin1String("FIN-WAIT-1") ? 1 : 0;
        } else if (peer == port && clients.count(local) > 0) {
            hold.clientBytes += bytes;
        }
    }
    return hold;
}

// What all of the machine's TCP sockets hold, in bytes.
qint64 tcpMemory()
{
    QFile sockstat(QStringLiteral("/proc/net/sockstat"));
    if (!sockstat.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression memory(QStringLiteral("TCP:.* mem (\\d+)"));
    return memory.match(QString::fromLatin1(sockstat.readAll())).captured(1).toLongLong()
           * PAGE_BYTES;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / MB;
}

// Runs the clients, reading at the pace given (NEVER: not at all), for the seconds given or
// until the server closed them all; prints what the kernel and the server held. How many the
// server closed.
int holdRun(const Test::LocalServer& server, Test::PacedClients& clients, qint64 pace,
            int seconds)
{
    const qint64 tcpBefore = tcpMemory();
    const qint64 serverBefore = server.status("RssAnon");
    const std::vector<int> ports = clients.localPorts();
    KernelHold peak;
    qint64 tcpPeak = 0, serverPeak = 0;
    int open = clients.count();
    QElapsedTimer clock;
    clock.start();
    for (int second = 1; second <= seconds && open > 0; ++second) {
        const int ms = int(second * 1000 - clock.elapsed());
        if (pace == NEVER)
            QThread::msleep(quint64(std::max(0, ms)));
        else
            clients.read(pace, ms);
        const KernelHold hold = kernelHold(server.port(), ports);
        const qint64 tcp = tcpMemory() - tcpBefore;
        const qint64 own = (server.status("RssAnon") - serverBefore) * KB;
        open = clients.open();
        peak.serverBytes = std::max(peak.serverBytes, hold.serverBytes);
        peak.clientBytes = std::max(peak.clientBytes, hold.clientBytes);
        peak.finWait = std::max(peak.finWait, hold.finWait);
        tcpPeak = std::max(tcpPeak, tcp);
        serverPeak = std::max(serverPeak, own);
        if (second % REPORT_EVERY_SECONDS == 0 || open == 0)
            std::printf("  %3d s: %4d open; kernel: server side %7.2f MB (%d in FIN-WAIT-1), "
                        "clients' side %7.2f MB, all TCP %+8.2f MB; server's own memory "
                        "%+7.2f MB\n",
                        second, open, megabytes(hold.serverBytes), hold.finWait,
                        megabytes(hold.clientBytes), megabytes(tcp), megabytes(own));
    }
    std::printf("  peak: kernel: server side %.2f MB (%.1f KB a client, %d in FIN-WAIT-1), "
                "clients' side %.2f MB, all TCP %+.2f MB; server's own memory %+.2f MB "
                "(%.1f KB a client); %d of %d closed by the server\n",
                megabytes(peak.serverBytes), double(peak.serverBytes) / KB / clients.count(),
                peak.finWait, megabytes(peak.clientBytes), megabytes(tcpPeak),
                megabytes(serverPeak), double(serverPeak) / KB / clients.count(),
                clients.count() - open, clients.count());
    return clients.count() - open;
}

// The body's bytes received, once the head has passed.
qint64 readFile(int port, const QByteArray& target, const FileRead& how)
{
    Test::RawClient client(port, how.receiveBuffer);
    if (!client.send(request("GET", target)))
        return 0;
    std::vector<char> buffer(READ_BYTES);
    QByteArray start;  // the first bytes, which hold the head
    qint64 received = 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 got =
            client.take(buffer.data(), int(buffer.size()), Test::RawClient::NO_TIME_OUT);
        if (got <= 0)
            break;
        received += got;
        if (start.size() < READ_BYTES)
            start.append(buffer.data(), int(got));
        if (how.bytesPerSecond > 0 && clock.elapsed() < how.slowMs) {
            const qint64 due = received * 1000 / how.bytesPerSecond;
            QThread::msleep(quint64(std::max(0LL, due - clock.elapsed())));
        }
    }
    const int headEnd = start.indexOf("\r\n\r\n");
    return headEnd < 0 ? 0 : received - (headEnd + 4);
}

bool writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    QByteArray content(int(size), Qt::Uninitialized);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(content.data()),
                                  content.size() / int(sizeof(quint32)));
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        return true;
    std::printf("  could not write %s\n", qPrintable(path));
    return false;
}

// False when a reader received fewer bytes than the file holds.
bool fileReadersRun(const Test::LocalServer& server, const QByteArray& target, qint64 size,
                    int fileMb)
{
    const FileRead reads[] = {
        {"at full speed", 0, Test::RawClient::SYSTEM_RECEIVE_BUFFER, 0},
        {"at 5 MB/s through a 64 KB receive buffer", 5 * MB, SLOW_RECEIVE_BUFFER, INT_MAX},
        {"at 200 KB/s through a 64 KB receive buffer for 30 s, then at full speed", 200 * KB,
         SLOW_RECEIVE_BUFFER, 30000},
    };
    bool whole = true;
    for (const FileRead& how : reads) {
        const qint64 peakBefore = server.status("VmHWM");
        QElapsedTimer clock;
        clock.start();
        const qint64 received = readFile(server.port(), target, how);
        const qint64 peakAfter = server.status("VmHWM");
        std::printf("%d MB file read %s: %.2f of %.2f MB in %.1f s; server's peak resident "
                    "memory %.1f -> %.1f MB (+%.1f MB)\n",
                    fileMb, how.name, megabytes(received), megabytes(size),
                    double(clock.elapsed()) / 1000.0, double(peakBefore) / 1024.0,
                    double(peakAfter) / 1024.0, double(peakAfter - peakBefore) / 1024.0);
        whole = whole && received == size;
    }
    return whole;
}

void neverReadingFileClientsRun(const Test::LocalServer& server, const QByteArray& target,
                                double megabytesOfFile)
{
    std::printf("%d clients of the %.2f MB file that never read, up to %d s\n", FILE_CLIENTS,
                megabytesOfFile, FILE_CLIENT_SECONDS);
    Test::PacedClients clients(server.port(), request("GET", target), FILE_CLIENTS,
                               Test::RawClient::SYSTEM_RECEIVE_BUFFER);
    holdRun(server, clients, NEVER, FILE_CLIENT_SECONDS);
}

// How many of the listeners the server cut; how: how they read, in words.
int listenersRun(const Test::LocalServer& server, const Settings& settings, const char* how,
                 qint64 pace, int seconds)
{
    std::printf("%d listeners of station %d that %s, up to %d s\n", settings.listeners,
                settings.station, how, seconds);
    Test::PacedClients listeners(server.port(), Test::PacedClients::streamRequest(settings.station),
                                 settings.listeners, Test::RawClient::SYSTEM_RECEIVE_BUFFER);
    return holdRun(server, listeners, pace, seconds);
}

// The station's pace over a second, as its stream names it; 0 when it is unknown.
qint64 stationBytesPerSecond(int port, int station)
{
    Test::RawClient client(port, Test::RawClient::SYSTEM_RECEIVE_BUFFER);
    QByteArray head;
    if (!client.send(request("HEAD", "/stream/" + QByteArray::number(station)))
        || !client.readUntilClosed(&head, 5000))
        return 0;
    static const QRegularExpression bitRate(QStringLiteral("icy-br: (\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return bitRate.match(QString::fromLatin1(head)).captured(1).toLongLong() * 1000 / 8;
}

// Listeners that read at SLOW_LISTENER_PERCENT of the station's pace; false when that pace is
// unknown, so that they could not run (at a pace of 0 they would read as fast as it comes).
bool slowListenersRun(const Test::LocalServer& server, const Settings& settings)
{
    const qint64 pace = stationBytesPerSecond(server.port(), settings.station);
    if (pace == 0) {
        std::printf("the pace of station %d is unknown: no listeners read at %d %% of it\n",
                    settings.station, SLOW_LISTENER_PERCENT);
        return false;
    }
    const QByteArray how =
        "read at " + QByteArray::number(SLOW_LISTENER_PERCENT) + " % of its pace";
    listenersRun(server, settings, how.constData(), pace * SLOW_LISTENER_PERCENT / 100,
                 settings.seconds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each line as it comes, for a run of minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Settings settings;
    if (!parseSettings(app.arguments(), &settings)) {
        std::fprintf(stderr, "usage: melodara-server-holdbench [--server PATH] [--station N] "
                             "[--listeners N] [--seconds N] [--file-mb N]\n");
        return 2;
    }
    Test::LocalServer server(settings.server.isEmpty() ? Test::LocalServer::program()
                                                       : settings.server);
    if (!server.start()) {
        std::fprintf(stderr, "melodara-server-holdbench: the server did not start\n");
        return 1;
    }
    const QString folder = QStringLiteral("holdbench-%1").arg(QCoreApplication::applicationPid());
    QDir media(QStringLiteral(MELODARA_SERVER_MEDIA_DIR));
    media.mkpath(folder);
    const qint64 largeSize = settings.fileMb * MB;
    bool measured = writeFile(media.filePath(folder + QStringLiteral("/large.bin")), largeSize)
                    && writeFile(media.filePath(folder + QStringLiteral("/small.bin")),
                                 SMALL_FILE_BYTES);
    const QByteArray files = "/media/" + folder.toLatin1();
    if (measured) {
        measured = fileReadersRun(server, files + "/large.bin", largeSize, settings.fileMb);
        neverReadingFileClientsRun(server, files + "/large.bin", megabytes(largeSize));
        neverReadingFileClientsRun(server, files + "/small.bin", megabytes(SMALL_FILE_BYTES));
    }
    QDir(media.filePath(folder)).removeRecursively();
    Bench::printServerSize(server);
    listenersRun(server, settings, "read", Test::PacedClients::ANY_PACE, READING_SECONDS);
    const bool paced = slowListenersRun(server, settings);
    const int cut = listenersRun(server, settings, "never read", NEVER, settings.seconds);
    Bench::printServerSize(server);
    if (cut == 0)
        std::printf("the server cut none of the listeners that never read\n");
    return measured && paced && cut > 0 ? 0 : 1;
}
