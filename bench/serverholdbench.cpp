// Measures what melodara-server holds for clients that take their answers slowly or not at all,
// beside the same work done by clients that keep up:
// - slow reader: a large file (64 MB) read at 5 MB/s through a 64 KB receive buffer: the bytes
//   received and the growth of the server's peak resident memory (VmHWM) during the answer, to
//   set beside the file's size; first, the same file read at full speed;
// - stalled listeners: 200 listeners of a station (the 320 kbit/s one) that never read after their
//   request: every second, what the kernel holds queued on the server's side of their
//   connections (ss: skmem "w" and "r"), on their own side, and in all of TCP (/proc/net/sockstat,
//   the whole machine's), and how many are still open, until all are cut or the time is up;
//   beside it, the same for 200 listeners that read.
// Usage: melodara-server-holdbench [--server PATH] [--station N] [--listeners N] [--seconds N]
//                                  [--file-mb N]
#include "bench/serversize.h"
#include "tests/support/localserver.h"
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
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>

using namespace Orvik;

namespace {

constexpr qint64 MB = 1024 * 1024;
constexpr qint64 SLOW_BYTES_PER_SECOND = 5 * MB;
constexpr int SLOW_RECEIVE_BUFFER = 64 * 1024;
constexpr int SYSTEM_RECEIVE_BUFFER = 0;
constexpr int READ_BYTES = 64 * 1024;
constexpr int READING_SECONDS = 10;
constexpr int REPORT_EVERY_SECONDS = 5;
constexpr qint64 PAGE_BYTES = 4096;

struct Settings
{
    QString server;
    int station = 126;  // Synth City, 320 kbit/s
    int listeners = 200;
    int seconds = 90;
    int fileMb = 64;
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
bool sendRequest(Test::RawClient& client, const QByteArray& target)
{
    return client.send("GET " + target
                       + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// Bytes that the kernel holds for the sockets that the ss filter names: queued to send ("w")
// and received but not read ("r").
qint64 kernelBytes(const QString& filter)
{
    QProcess sockets;
    sockets.start(QStringLiteral("ss"), {QStringLiteral("-tmnHO"), filter});
    if (!sockets.waitForFinished())
        return -1;
    static const QRegularExpression memory(QStringLiteral("skmem:\\(r(\\d+),.*?,w(\\d+),"));
    qint64 bytes = 0;
    auto matches = memory.globalMatch(QString::fromLatin1(sockets.readAllStandardOutput()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        bytes += match.captured(1).toLongLong() + match.captured(2).toLongLong();
    }
    return bytes;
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

using Listeners = std::vector<std::unique_ptr<Test::RawClient>>;

// Reads what every open socket has, waiting up to the time given.
void readAll(const Listeners& listeners, int waitMs)
{
    std::vector<pollfd> readable;
    for (const auto& pListener : listeners)
        readable.push_back({pListener->descriptor(), POLLIN, 0});
    if (poll(readable.data(), readable.size(), waitMs) <= 0)
        return;
    static std::vector<char> scratch(READ_BYTES);
    for (size_t index = 0; index < readable.size(); ++index) {
        if (readable[index].revents & POLLIN)
            listeners[index]->take(scratch.data(), int(scratch.size()), 0);
    }
}

// Runs the listeners, reading or not, for the seconds given or until the server closed all;
// prints what the kernel held.
void listenersRun(int port, const Settings& settings, bool reading, int seconds)
{
    std::printf("%d listeners of station %d that %s, up to %d s\n", settings.listeners,
                settings.station, reading ? "read" : "never read", seconds);
    const qint64 tcpBefore = tcpMemory();
    Listeners listeners;
    for (int i = 0; i < settings.listeners; ++i) {
        auto pListener = std::make_unique<Test::RawClient>(port, SYSTEM_RECEIVE_BUFFER);
        if (sendRequest(*pListener, "/stream/" + QByteArray::number(settings.station)))
            listeners.push_back(std::move(pListener));
    }
    const QString serverSide = QStringLiteral("sport = :%1").arg(port);
    const QString clientSide = QStringLiteral("dport = :%1").arg(port);
    qint64 serverPeak = 0, clientPeak = 0, tcpPeak = 0;
    int allCutAt = -1;
    QElapsedTimer clock;
    clock.start();
    for (int second = 1; second <= seconds && allCutAt < 0; ++second) {
        while (clock.elapsed() < second * 1000) {
            if (reading)
                readAll(listeners, 100);
            else
                QThread::msleep(100);
        }
        const qint64 server = kernelBytes(serverSide);
        const qint64 client = kernelBytes(clientSide);
        const qint64 tcp = tcpMemory() - tcpBefore;
        const auto open =
            std::count_if(listeners.begin(), listeners.end(),
                          [](const auto& pListener) { return !pListener->isCut(); });
        serverPeak = std::max(serverPeak, server);
        clientPeak = std::max(clientPeak, client);
        tcpPeak = std::max(tcpPeak, tcp);
        if (open == 0)
            allCutAt = second;
        if (second % REPORT_EVERY_SECONDS == 0 || open == 0)
            std::printf("  %3d s: %4ld open; server side %7.2f MB, listeners' side %7.2f MB, "
                        "all TCP %+8.2f MB\n",
                        second, long(open), double(server) / MB, double(client) / MB,
                        double(tcp) / MB);
    }
    const std::string cut =
        allCutAt < 0 ? "none cut" : "all cut by " + std::to_string(allCutAt) + " s";
    std::printf("  peak: server side %.2f MB (%.1f KB a listener), listeners' side %.2f MB, all "
                "TCP %+.2f MB; %s\n",
                double(serverPeak) / MB, double(serverPeak) / 1024.0 / settings.listeners,
                double(clientPeak) / MB, double(tcpPeak) / MB, cut.c_str());
}

// Reads the file's answer at the pace given (0: as fast as it comes); the bytes received.
qint64 readFile(int port, const QByteArray& target, qint64 bytesPerSecond)
{
    Test::RawClient client(port, bytesPerSecond > 0 ? SLOW_RECEIVE_BUFFER : SYSTEM_RECEIVE_BUFFER);
    if (!sendRequest(client, target))
        return 0;
    std::vector<char> buffer(READ_BYTES);
    qint64 received = 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 got =
            client.take(buffer.data(), int(buffer.size()), Test::RawClient::NO_TIME_OUT);
        if (got <= 0)
            break;
        received += got;
        if (bytesPerSecond > 0) {
            const qint64 due = received * 1000 / bytesPerSecond;
            QThread::msleep(quint64(std::max(0LL, due - clock.elapsed())));
        }
    }
    return received;
}

void slowReaderRun(int port, const Test::LocalServer& server, const Settings& settings)
{
    const QString folder = QStringLiteral("holdbench-%1").arg(QCoreApplication::applicationPid());
    QDir media(QStringLiteral(MELODARA_SERVER_MEDIA_DIR));
    media.mkpath(folder);
    QFile file(media.filePath(folder + QStringLiteral("/large.bin")));
    QByteArray content(int(settings.fileMb * MB), Qt::Uninitialized);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(content.data()),
                                  content.size() / int(sizeof(quint32)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::printf("  could not write %s\n", qPrintable(file.fileName()));
    file.close();
    content.clear();
    const QByteArray target = "/media/" + folder.toLatin1() + "/large.bin";
    const qint64 size = settings.fileMb * MB;
    for (const qint64 pace : {qint64(0), SLOW_BYTES_PER_SECOND}) {
        const qint64 peakBefore = server.status("VmHWM");
        QElapsedTimer clock;
        clock.start();
        const qint64 received = readFile(port, target, pace);
        std::printf("%d MB file read %s: %.1f of %.1f MB (with the head) in %.1f s; server's peak "
                    "resident memory %.1f -> %.1f MB (+%.1f MB)\n",
                    settings.fileMb,
                    pace > 0 ? "at 5 MB/s through a 64 KB receive buffer" : "at full speed",
                    double(received) / MB, double(size) / MB, double(clock.elapsed()) / 1000.0,
                    double(peakBefore) / 1024.0, double(server.status("VmHWM")) / 1024.0,
                    double(server.status("VmHWM") - peakBefore) / 1024.0);
    }
    QDir(media.filePath(folder)).removeRecursively();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    const int port = server.port();
    slowReaderRun(port, server, settings);
    Bench::printServerSize(server);
    listenersRun(port, settings, true, READING_SECONDS);
    listenersRun(port, settings, false, settings.seconds);
    Bench::printServerSize(server);
    return 0;
}
