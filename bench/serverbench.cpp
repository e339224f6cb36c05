// Measures melodara-server's lyrics phrase search over a synthetic catalogue against a fixed
// answer of the same size from the same server, p50 and p99 latency with concurrent clients, in
// three runs:
// - places: the place search (typed texts of three letters and more) and the community map's
//   marker search (around cities, radii from the least the map asks for to a continent's, and one
//   song's listeners the world over), each against the fixed answers of the same sizes, in turns;
// - listeners: radio listeners hold their streams open and read them; the search and the fixed
//   answer are measured in turns, a few rounds each, so that a slower spell of the machine
//   weighs on both alike; after the listening time, how far behind its bit rate each stream is;
// - hostile: idle connections that send nothing and slow senders that send a header line every
//   two seconds (each opened again whenever the server closes it) while the clients search;
//   measured against the fixed answer of the idle server just before and after.
// Each run prints the ratios, and the server's resident memory and thread count.
// Usage: melodara-server-bench [--songs N] [--clients N] [--requests N] [--listeners N]
//                              [--listen-seconds N] [--idle N] [--slow N]
#include "bench/serversize.h"
#include "services/csyntheticcatalogue.h"
#include "tests/support/localserver.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace Orvik;

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

// A synthetic catalogue of many songs takes minutes to load.
constexpr int SYNTHETIC_START_TIMEOUT_MS = 600000;
constexpr int PAGE_SIZE = 20;
constexpr int PAGES = 5;
constexpr int ROUNDS = 4;
constexpr int WORD_STRIDE = 7919;   // a prime, so that clients ask for different words
constexpr int FIRST_STATION = 101;  // the stations of services/data/stations.txt
constexpr int STATIONS = 27;
constexpr double HEAD_START_SECONDS = 2.0;  // what a stream sends at once
constexpr double MAX_LAG_SECONDS = 2.0;
constexpr std::chrono::seconds SETTLE(2);
constexpr std::chrono::seconds SLOW_LINE_INTERVAL(2);
constexpr std::chrono::milliseconds RECONNECT_PAUSE(100);
constexpr size_t READ_BYTES = 16384;

// What a user types into the place search: whole names, starts of names (the shortest the
// program sends has three letters, and "san" starts the most names), with and without accents.
const char* const PLACE_TEXTS[] = {
    "paris", "moscow", "sao%20p", "s%C3%A3o%20p", "new", "san", "los%20angeles", "tai", "beijing",
    "mexico%20city", "lon", "ber", "cha", "mar", "tokyo", "lisb", "zzz"};
// Points of the map: cities with the written plays and without, and the open sea.
const std::pair<const char*, const char*> MAP_POINTS[] = {
    {"40.7165", "-73.9757"}, {"48.8517", "2.3487"}, {"34.0208", "-118.232"}, {"25.0911", "121.56"},
    {"55.7298", "37.6232"},  {"39.8887", "116.356"}, {"19.4342", "-99.1386"}, {"-33.8688", "151.209"},
    {"6.5244", "3.3792"},    {"0", "-140"}};
// Miles: the least radius the map asks for, a zoomed-out map's, a continent's.
const char* const RADII[] = {"10", "40", "150", "1500"};
// Songs of the written catalogue, which the demo listeners play; the world view asks for one
// song's listeners within the whole globe's radius.
const char* const WORLD_SONGS[] = {"artist=Ana%20%26%20Los%20Vientos&title=Day%2FNight",
                                   "artist=Marcus%20Vell&title=Velvet%20Hours"};
constexpr int WORLD_VIEW_EVERY = 5;

struct Settings
{
    int songs = 100000;
    int clients = 16;
    int requests = 2000;  // per client and kind, over every round
    int listeners = 2000;
    int listenSeconds = 60;
    int idle = 10000;
    int slow = 1000;
};

// The latencies of one kind of request, in ms.
struct Latencies
{
    std::vector<double> values;
    int failures = 0;

    double percentile(double fraction)
    {
        if (values.empty())
            return 0;
        const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
        std::nth_element(values.begin(), values.begin() + long(index), values.end());
        return values[index];
    }
};

bool parseSettings(const QStringList& arguments, Settings* pSettings)
{
    const std::pair<const char*, int*> options[] = {
        {"--songs", &pSettings->songs},         {"--clients", &pSettings->clients},
        {"--requests", &pSettings->requests},   {"--listeners", &pSettings->listeners},
        {"--listen-seconds", &pSettings->listenSeconds}, {"--idle", &pSettings->idle},
        {"--slow", &pSettings->slow}};
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const int value = arguments[i + 1].toInt(&ok);
        const auto found = std::find_if(std::begin(options), std::end(options), [&](auto option) {
            return arguments[i] == QLatin1String(option.first);
        });
        if (found == std::end(options) || !ok || value < 0)
            return false;
        *found->second = value;
    }
    return arguments.size() % 2 == 1;
}

// As many open files as the system lets this process have: the runs open thousands.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string searchPath(int client, int request)
{
    const int word = (client * WORD_STRIDE + request * PAGES) % CSyntheticCatalogue::WORD_COUNT;
    return "/melodara/services/lyric_search.php?q=" + CSyntheticCatalogue::word(word).toStdString()
           + "&start=" + std::to_string(request % PAGES) + "&limit=" + std::to_string(PAGE_SIZE);
}

std::string placePath(int client, int request)
{
    const size_t count = std::size(PLACE_TEXTS);
    return std::string("/melodara/services/getLocationsXML?location=")
           + PLACE_TEXTS[size_t(client + request) % count];
}

std::string markerPath(int client, int request)
{
    const int turn = client + request;
    const auto& [latitude, longitude] = MAP_POINTS[size_t(turn) % std::size(MAP_POINTS)];
    std::string song = "artist=&title=";
    std::string radius = RADII[size_t(turn / int(std::size(MAP_POINTS))) % std::size(RADII)];
    if (turn % WORLD_VIEW_EVERY == 0) {
        song = WORLD_SONGS[size_t(turn / WORLD_VIEW_EVERY) % std::size(WORLD_SONGS)];
        radius = "24859";
    }
    return "/melodara/services/getLocal?" + song + "&lat=" + latitude + "&long=" + longitude
           + "&radius=" + radius + "&max=50&device=";
}

tcp::endpoint serverEndpoint(int port)
{
    return tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
}

// One client that sends its requests one after another on a kept connection.
class Client
{
public:
    explicit Client(int port)
        : m_endpoint(serverEndpoint(port))
    {
    }

    // The answer's body; empty when the request failed or did not answer 200.
    std::string get(const std::string& target)
    {
        error_code error;
        if (!m_socket.is_open())
            m_socket.connect(m_endpoint, error);
        if (!error)
            m_socket.set_option(tcp::no_delay(true), error);
        http::request<http::empty_body> request(http::verb::get, target, 11);
        request.set(http::field::host, "127.0.0.1");
        if (!error)
            http::write(m_socket, request, error);
        http::response<http::string_body> response;
        if (!error)
            http::read(m_socket, m_buffer, response, error);
        if (error || !response.keep_alive()) {
            m_socket.close(error);
            m_buffer.clear();
        }
        return !error && response.result_int() == 200 ? response.body() : std::string();
    }

private:
    asio::io_context m_io;
    tcp::endpoint m_endpoint;
    tcp::socket m_socket{m_io};
    boost::beast::flat_buffer m_buffer;
};

// The path of each request of a client.
using PathOf = std::function<std::string(int, int)>;

// Runs the clients, each sending its requests one after another, and adds their latencies.
void measure(int port, int clients, int requests,
             const PathOf& pathOf, Latencies* pLatencies)
{
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Client client(port);
            for (int r = 0; r < requests; ++r) {
                const Clock::time_point start = Clock::now();
                const bool answered = !client.get(pathOf(c, r)).empty();
                const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
                if (!answered)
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

// Many connections on one thread of their own, each opened again when it ends.
class Crowd
{
protected:
    void run()
    {
        m_thread = std::thread([this] { m_io.run(); });
    }
    // Called by the destructor of each kind of crowd, before its members go.
    void stop()
    {
        m_io.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

protected:
    asio::io_context m_io;
    std::thread m_thread;
};

// Connections that send nothing, or a request head one line every two seconds.
class HostileCrowd : public Crowd
{
public:
    HostileCrowd(int port, int idle, int slow)
        : m_endpoint(serverEndpoint(port))
    {
        for (int i = 0; i < idle + slow; ++i)
            open(std::make_shared<Peer>(m_io, i >= idle));
        run();
    }
    ~HostileCrowd() { stop(); }
    int openCount() const { return m_open; }

private:
    struct Peer
    {
        Peer(asio::io_context& io, bool isSlow)
            : socket(io)
            , timer(io)
            , slow(isSlow)
        {
        }
        tcp::socket socket;
        asio::steady_timer timer;
        bool slow;
        std::array<char, 64> scratch{};
    };
    using PeerPointer = std::shared_ptr<Peer>;

    void open(const PeerPointer& pPeer)
    {
        pPeer->socket.async_connect(m_endpoint, [this, pPeer](const error_code& error) {
            if (error)
                return reopenLater(pPeer);
            ++m_open;
            watchClose(pPeer);
            if (pPeer->slow)
                sendLine(pPeer, "GET / HTTP/1.1\r\n");
        });
    }
    // The server closes the connection when it has waited long enough.
    void watchClose(const PeerPointer& pPeer)
    {
        pPeer->socket.async_read_some(asio::buffer(pPeer->scratch),
                                      [this, pPeer](const error_code& error, size_t) {
                                          if (!error)
                                              return watchClose(pPeer);
                                          --m_open;
                                          reopen(pPeer);
                                      });
    }
    void sendLine(const PeerPointer& pPeer, const char* line)
    {
        asio::async_write(pPeer->socket, asio::buffer(line, strlen(line)),
                          [this, pPeer](const error_code& error, size_t) {
                              if (error)
                                  return;
                              pPeer->timer.expires_after(SLOW_LINE_INTERVAL);
                              pPeer->timer.async_wait([this, pPeer](const error_code& e) {
                                  if (!e && pPeer->socket.is_open())
                                      sendLine(pPeer, "X-Slow: yes\r\n");
                              });
                          });
    }
    void reopen(const PeerPointer& pPeer)
    {
        error_code ignored;
        pPeer->timer.cancel();
        pPeer->socket.close(ignored);
        open(std::make_shared<Peer>(m_io, pPeer->slow));
    }
    // A refused connection is tried again a little later, not at once and again and again.
    void reopenLater(const PeerPointer& pPeer)
    {
        pPeer->timer.expires_after(RECONNECT_PAUSE);
        pPeer->timer.async_wait([this, pPeer](const error_code& error) {
            if (!error)
                reopen(pPeer);
        });
    }

    tcp::endpoint m_endpoint;
    std::atomic<int> m_open{0};
};

// Radio listeners, each reading its stream (HTTP/1.0: the bytes as they are) and counting its
// audio against the station's bit rate.
class Listeners : public Crowd
{
public:
    Listeners(int port, int count)
    {
        const tcp::endpoint endpoint = serverEndpoint(port);
        for (int i = 0; i < count; ++i) {
            auto pListener = std::make_shared<Listener>(m_io);
            pListener->request = "GET /stream/" + std::to_string(FIRST_STATION + i % STATIONS)
                                 + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
            m_listeners.push_back(pListener);
            start(pListener, endpoint);
        }
        run();
    }
    ~Listeners() { stop(); }

    // How many streams are open, and the largest lag behind the bit rate, in seconds.
    void report(int* pOpen, double* pWorstLag, int* pLate) const
    {
        *pOpen = 0;
        *pWorstLag = 0;
        *pLate = 0;
        const Clock::time_point now = Clock::now();
        for (const auto& pListener : m_listeners) {
            if (pListener->bitRate <= 0 || !pListener->open)
                continue;
            ++*pOpen;
            const std::chrono::duration<double> elapsed = now - pListener->requested;
            const double heard = double(pListener->audioBytes) * 8 / (pListener->bitRate * 1000.0);
            const double lag = std::max(0.0, elapsed.count() + HEAD_START_SECONDS - heard);
            *pWorstLag = std::max(*pWorstLag, lag);
            *pLate += lag > MAX_LAG_SECONDS ? 1 : 0;
        }
    }

private:
    struct Listener
    {
        explicit Listener(asio::io_context& io)
            : socket(io)
        {
        }
        tcp::socket socket;
        std::string request;
        std::string head;
        std::vector<char> buffer = std::vector<char>(READ_BYTES);
        Clock::time_point requested;
        std::atomic<qint64> audioBytes{0};
        std::atomic<int> bitRate{0};
        std::atomic<bool> open{false};
    };
    using ListenerPointer = std::shared_ptr<Listener>;

    void start(const ListenerPointer& pListener, const tcp::endpoint& endpoint)
    {
        pListener->socket.async_connect(endpoint, [this, pListener](const error_code& error) {
            if (error)
                return;
            pListener->requested = Clock::now();
            pListener->open = true;
            asio::async_write(pListener->socket, asio::buffer(pListener->request),
                              [this, pListener](const error_code& e, size_t) {
                                  if (!e)
                                      read(pListener);
                              });
        });
    }
    void read(const ListenerPointer& pListener)
    {
        pListener->socket.async_read_some(
            asio::buffer(pListener->buffer), [this, pListener](const error_code& error, size_t n) {
                if (error) {
                    pListener->open = false;
                    return;
                }
                count(*pListener, n);
                read(pListener);
            });
    }
    static void count(Listener& listener, size_t bytes)
    {
        if (listener.bitRate > 0) {
            listener.audioBytes += qint64(bytes);
            return;
        }
        listener.head.append(listener.buffer.data(), bytes);
        const size_t end = listener.head.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        static const QRegularExpression bitRate(QStringLiteral("icy-br: (\\d+)"));
        const QRegularExpressionMatch match =
            bitRate.match(QString::fromStdString(listener.head.substr(0, end)));
        listener.audioBytes = qint64(listener.head.size() - end - 4);
        listener.bitRate = match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    std::vector<ListenerPointer> m_listeners;
};

void print(const char* name, Latencies& latencies)
{
    std::printf("  %-28s p50 %8.3f ms   p99 %8.3f ms   failures %d\n", name,
                latencies.percentile(0.50), latencies.percentile(0.99), latencies.failures);
}

void printRatios(const char* name, Latencies& search, Latencies& fixed)
{
    std::printf("  %-28s p50 %.2f   p99 %.2f   (target: p99 at most 3)\n", name,
                search.percentile(0.50) / fixed.percentile(0.50),
                search.percentile(0.99) / fixed.percentile(0.99));
}

// Each round asks for other words and pages than the one before.
void measureSearch(int port, const Settings& settings, int round, Latencies* pLatencies)
{
    const int requests = std::max(1, settings.requests / ROUNDS);
    measure(port, settings.clients, requests, [round, requests](int c, int r) {
        return searchPath(c, round * requests + r);
    }, pLatencies);
}

// The size of each answer that the clients ask for, by path.
std::map<std::string, size_t> answerSizes(int port, const Settings& settings, const PathOf& pathOf)
{
    std::map<std::string, size_t> sizes;
    Client client(port);
    for (int c = 0; c < settings.clients; ++c) {
        for (int r = 0; r < settings.requests / ROUNDS; ++r) {
            const std::string path = pathOf(c, r);
            if (sizes.count(path) == 0)
                sizes[path] = client.get(path).size();
        }
    }
    return sizes;
}

// One kind of search against the fixed answers of the same sizes, in turns; returns the failures.
int measureAgainstFixed(int port, const Settings& settings, const char* name,
                        const PathOf& pathOf)
{
    const std::map<std::string, size_t> sizes = answerSizes(port, settings, pathOf);
    const int requests = std::max(1, settings.requests / ROUNDS);
    Latencies search, fixed;
    for (int round = 0; round < ROUNDS; ++round) {
        measure(port, settings.clients, requests, pathOf, &search);
        measure(port, settings.clients, requests, [&](int c, int r) {
            return "/bench/fixed?bytes=" + std::to_string(sizes.at(pathOf(c, r)));
        }, &fixed);
    }
    print(name, search);
    print("fixed answers, same sizes", fixed);
    printRatios("ratio", search, fixed);
    return search.failures + fixed.failures;
}

// Returns the failures.
int placesRun(int port, const Settings& settings)
{
    std::printf("places: %d clients search places, then markers\n", settings.clients);
    const int failures = measureAgainstFixed(port, settings, "place search", placePath);
    return failures + measureAgainstFixed(port, settings, "marker search", markerPath);
}

void measureFixed(int port, const Settings& settings, size_t bytes, Latencies* pLatencies)
{
    measure(port, settings.clients, std::max(1, settings.requests / ROUNDS), [bytes](int, int) {
        return "/bench/fixed?bytes=" + std::to_string(bytes);
    }, pLatencies);
}

// Returns the failures.
int listenersRun(int port, const Test::LocalServer& server, const Settings& settings, size_t bytes)
{
    std::printf("listeners: %d radio listeners for %d s while %d clients search\n",
                settings.listeners, settings.listenSeconds, settings.clients);
    Latencies search, fixed;
    Listeners listeners(port, settings.listeners);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(SETTLE);
    for (int round = 0; round < ROUNDS; ++round) {
        measureSearch(port, settings, round, &search);
        measureFixed(port, settings, bytes, &fixed);
    }
    std::this_thread::sleep_until(start + std::chrono::seconds(settings.listenSeconds));
    int open = 0, late = 0;
    double worstLag = 0;
    listeners.report(&open, &worstLag, &late);
    print("phrase search", search);
    print("fixed answer", fixed);
    printRatios("ratio", search, fixed);
    std::printf("  streams open %d of %d, most behind %.2f s, %d more than %.0f s behind\n", open,
                settings.listeners, worstLag, late, MAX_LAG_SECONDS);
    Bench::printServerSize(server);
    return search.failures + fixed.failures + (settings.listeners - open) + late;
}

// The fixed answer of the idle server is measured just before and just after the hostile
// clients, so that the machine's other work weighs on both sides alike.
int hostileRun(int port, const Test::LocalServer& server, const Settings& settings, size_t bytes)
{
    std::printf("hostile: %d idle connections and %d slow senders while %d clients search\n",
                settings.idle, settings.slow, settings.clients);
    Latencies search, idleFixed;
    for (int round = 0; round < ROUNDS / 2; ++round)
        measureFixed(port, settings, bytes, &idleFixed);
    {
        HostileCrowd crowd(port, settings.idle, settings.slow);
        std::this_thread::sleep_for(SETTLE);
        const int openBefore = crowd.openCount();
        for (int round = 0; round < ROUNDS; ++round)
            measureSearch(port, settings, round, &search);
        std::printf("  hostile connections open: %d at the start, %d at the end\n", openBefore,
                    crowd.openCount());
        Bench::printServerSize(server);
    }
    std::this_thread::sleep_for(SETTLE);
    for (int round = 0; round < ROUNDS / 2; ++round)
        measureFixed(port, settings, bytes, &idleFixed);
    print("phrase search", search);
    print("fixed answer, idle server", idleFixed);
    printRatios("ratio to the idle server", search, idleFixed);
    return search.failures + idleFixed.failures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Settings settings;
    if (!parseSettings(app.arguments(), &settings)) {
        std::fprintf(stderr, "usage: melodara-server-bench [--songs N] [--clients N] "
                             "[--requests N] [--listeners N] [--listen-seconds N] [--idle N] "
                             "[--slow N]\n");
        return 2;
    }
    raiseOpenFileLimit();
    Test::LocalServer server(Test::LocalServer::program(), SYNTHETIC_START_TIMEOUT_MS);
    if (!server.start({QStringLiteral("--synthetic"), QString::number(settings.songs)})) {
        std::fprintf(stderr, "melodara-server-bench: the server did not start\n");
        return 1;
    }
    const int port = server.port();
    const size_t bytes = Client(port).get(searchPath(0, 0)).size();
    std::printf("%d songs, %d clients x %d requests, answers of about %zu bytes\n", settings.songs,
                settings.clients, settings.requests, bytes);
    std::printf("idle server\n");
    Bench::printServerSize(server);
    int failures = placesRun(port, settings);
    failures += listenersRun(port, server, settings, bytes);
    failures += hostileRun(port, server, settings, bytes);
    return failures == 0 ? 0 : 1;
}
