/*
 * Accepts TCP connections and serves them from one io_context that runs on as many threads as the
 * process may use. bind() tries each resolved endpoint until one binds and listens. run() queues
 * the first accept, then runs the context on the calling thread and on helpers until stop(). Each
 * accepted socket gets its own strand and a CHttpConnection. After a failed accept, the next one
 * waits for a timer.
 */
#include "services/chttpserver.h"

#include "services/chttpconnection.h"

#include <boost/asio/strand.hpp>

#include <algorithm>
#include <climits>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>

namespace Orvik {

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// After a failed accept (out of file descriptors, say), the next one waits this long.
constexpr std::chrono::milliseconds ACCEPT_PAUSE(50);
// The kernel cuts a longer backlog down to the system's maximum.
constexpr int LARGEST_BACKLOG = INT_MAX;

// The processors that this process may run on, which may be fewer than the machine has.
unsigned allowedProcessors()
{
    // Passing pid 0 asks about the calling thread's allowed set. If that call fails,
    // hardware_concurrency is used instead, and the max with 1 covers its answer of 0.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return unsigned(std::max(1, CPU_COUNT(&allowed)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

CHttpServer::CHttpServer(const CRouteTable& routes, std::chrono::seconds streamStall)
    : m_routes(routes)
    , m_streamStall(streamStall)
    , m_acceptor(m_io)
    , m_acceptPause(m_io)
{
}

int CHttpServer::bind(const std::string& host, int port)
{
    error_code error;
    tcp::resolver resolver(m_io);
    const auto endpoints = resolver.resolve(host, std::to_string(port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service,
                                            error);
    // If resolving fails, the list is empty and the result is -1. Closing first gives each
    // endpoint a fresh socket, and error keeps only the last failure.
    for (const auto& entry : endpoints) {
        m_acceptor.close(error);
        m_acceptor.open(entry.endpoint().protocol(), error);
        m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        m_acceptor.bind(entry.endpoint(), error);
        if (!error)
            m_acceptor.listen(LARGEST_BACKLOG, error);
        if (!error)
            return m_acceptor.local_endpoint().port();
    }
    m_acceptor.close(error);
    return -1;
}

void CHttpServer::run()
{
    accept();
    const unsigned threads = allowedProcessors();
    std::vector<std::thread> helpers;
    // The calling thread is one of the runners. With 4 processors this makes 3 helpers.
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back([this] { m_io.run(); });
    m_io.run();
    for (std::thread& helper : helpers)
        helper.join();
}

void CHttpServer::stop()
{
    m_io.stop();
}

void CHttpServer::accept()
{
    // Each connection's own strand keeps its handlers from running at the same time, though many
    // threads run the context.
    m_acceptor.async_accept(asio::make_strand(m_io), [this](const error_code& error,
                                                            tcp::socket socket) {
        // Once the acceptor is closed, no further accept is queued.
        if (!m_acceptor.is_open())
            return;
        if (error)
            return acceptLater();
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<CHttpConnection>(std::move(socket), m_routes, m_streamStall)->start();
        // Only one accept is outstanding at any time.
        accept();
    });
}

void CHttpServer::acceptLater()
{
    m_acceptPause.expires_after(ACCEPT_PAUSE);
    m_acceptPause.async_wait([this](const error_code& error) {
        // A cancelled wait queues nothing.
        if (!error)
            accept();
    });
}

} // namespace Orvik
