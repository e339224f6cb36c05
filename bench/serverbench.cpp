// Measures melodara-server's lyrics phrase search over a synthetic catalogue against a fixed
// answer of the same size from the same server: p50 and p99 latency with concurrent clients,
// while radio listeners hold their streams open. The two are measured in turns, a few rounds
// each, so that a slower spell of the machine weighs on both alike.
// Usage: melodara-server-bench [--songs N] [--clients N] [--requests N] [--streams N]
#include "services/csyntheticcatalogue.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace Orvik;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int START_TIMEOUT_MS = 600000;
constexpr int PAGE_SIZE = 20;
constexpr int PAGES = 5;
constexpr int ROUNDS = 4;
constexpr int WORD_STRIDE = 7919;  // a prime, so that clients ask for different words
constexpr int FIRST_STATION = 101;  // the stations of services/data/stations.txt
constexpr int STATIONS = 27;
constexpr std::chrono::seconds STREAMS_SETTLE(1);

struct Settings
{
    int songs = 100000;
    int clients = 16;
    int requests = 2000;  // per client and kind, over every round
    int streams = 100;    // radio streams held open meanwhile
};

// The latencies of one kind of request, in ms, over every round.
struct Latencies
{
    std::vector<double> values;
    int failures = 0;
};

bool parseSettings(const QStringList& arguments, Settings* pSettings)
{
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const int value = arguments[i + 1].toInt(&ok);
        int* pTarget = arguments[i] == QLatin1String("--songs")      ? &pSettings->songs
                       : arguments[i] == QLatin1String("--clients")  ? &pSettings->clients
                       : arguments[i] == QLatin1String("--requests") ? &pSettings->requests
                       : arguments[i] == QLatin1String("--streams")  ? &pSettings->streams
                                                                     : nullptr;
        if (!pTarget || !ok || value < 0)
            return false;
        *pTarget = value;
    }
    return arguments.size() % 2 == 1;
}

std::string searchPath(int client, int request)
{
    const int word = (client * WORD_STRIDE + request * PAGES) % CSyntheticCatalogue::WORD_COUNT;
    return "/melodara/services/lyric_search.php?q=" + CSyntheticCatalogue::word(word).toStdString()
           + "&start=" + std::to_string(request % PAGES) + "&limit=" + std::to_string(PAGE_SIZE);
}

double percentile(std::vector<double>& values, double fraction)
{
    if (values.empty())
        return 0;
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(index), values.end());
    return values[index];
}

// Runs the clients, each sending its requests one after another, and adds their latencies.
void measure(int port, int clients, int requests,
             const std::function<std::string(int, int)>& pathOf, Latencies* pLatencies)
{
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int r = 0; r < requests; ++r) {
                const Clock::time_point start = Clock::now();
                const httplib::Result result = client.Get(pathOf(c, r).c_str());
                const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
                if (!result || result->status != 200)
                    ++failures;
                latencies[size_t(c)].push_back(spent.count());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<double>& some : latencies)
        pLatencies->values.insert(pLatencies->values.end(), some.begin(), some.end());
    pLatencies->failures += failures;
}

// Radio listeners that keep their streams open and read them until the measurement ends.
class Listeners
{
public:
    Listeners(int port, int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this, port, i] { listen(port, i); });
    }
    ~Listeners()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    int listening() const { return m_listening; }

private:
    void listen(int port, int index)
    {
        httplib::Client client("127.0.0.1", port);
        bool heard = false;
        client.Get(("/stream/" + std::to_string(FIRST_STATION + index % STATIONS)).c_str(),
                   [&](const char*, size_t) {
                       if (!heard)
                           ++m_listening;
                       heard = true;
                       return !m_stop;
                   });
    }

    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_listening{0};
};

int startServer(QProcess& server, const Settings& settings)
{
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(MELODARA_SERVER_PATH),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--synthetic"),
                  QString::number(settings.songs)});
    if (!server.waitForReadyRead(START_TIMEOUT_MS))
        return -1;
    const QString line = QString::fromUtf8(server.readLine()).trimmed();
    const QRegularExpression port(QStringLiteral(":(\\d+)$"));
    const QRegularExpressionMatch match = port.match(line);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void print(const char* name, double p50, double p99, int failures)
{
    std::printf("%-14s p50 %8.3f ms   p99 %8.3f ms   failures %d\n", name, p50, p99, failures);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Settings settings;
    if (!parseSettings(app.arguments(), &settings)) {
        std::fprintf(stderr, "usage: melodara-server-bench [--songs N] [--clients N] "
                             "[--requests N] [--streams N]\n");
        return 2;
    }
    QProcess server;
    const int port = startServer(server, settings);
    if (port < 0) {
        std::fprintf(stderr, "melodara-server-bench: the server did not start\n");
        return 1;
    }
    httplib::Client probe("127.0.0.1", port);
    const httplib::Result sample = probe.Get(searchPath(0, 0).c_str());
    const size_t bytes = sample ? sample->body.size() : 0;
    std::printf("%d songs, %d clients x %d requests, answers of about %zu bytes\n", settings.songs,
                settings.clients, settings.requests, bytes);
    Latencies search, fixed;
    {
        Listeners listeners(port, settings.streams);
        std::this_thread::sleep_for(STREAMS_SETTLE);
        const int requests = std::max(1, settings.requests / ROUNDS);
        for (int round = 0; round < ROUNDS; ++round) {
            // Each round asks for other words and pages than the one before.
            const auto searchInRound = [round, requests](int c, int r) {
                return searchPath(c, round * requests + r);
            };
            measure(port, settings.clients, requests, searchInRound, &search);
            measure(port, settings.clients, requests, [bytes](int, int) {
                return "/bench/fixed?bytes=" + std::to_string(bytes);
            }, &fixed);
        }
        std::printf("radio streams open during the measurement: %d of %d\n",
                    listeners.listening(), settings.streams);
    }
    const double searchP50 = percentile(search.values, 0.50);
    const double searchP99 = percentile(search.values, 0.99);
    const double fixedP50 = percentile(fixed.values, 0.50);
    const double fixedP99 = percentile(fixed.values, 0.99);
    print("phrase search", searchP50, searchP99, search.failures);
    print("fixed answer", fixedP50, fixedP99, fixed.failures);
    std::printf("ratio p50 %.2f   p99 %.2f   (target: at most 3)\n", searchP50 / fixedP50,
                searchP99 / fixedP99);
    server.terminate();
    server.waitForFinished();
    return search.failures + fixed.failures == 0 ? 0 : 1;
}
