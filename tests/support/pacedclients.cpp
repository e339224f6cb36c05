/*
 * Holds many raw socket clients that each sent one request and reads their answers at a capped
 * rate. A client's allowance is the bytes the pace permits since construction less what it has
 * taken; read() polls only clients with allowance left and takes at most that much, so a slow
 * client leaves the server's data unread in its socket.
 */
#include "tests/support/pacedclients.h"

#include <QThread>

#include <algorithm>

#include <poll.h>

namespace Orvik::Test {

namespace {

constexpr int READ_BYTES = 64 * 1024;
// How long a round waits for bytes, or for the pace to allow more.
constexpr int ROUND_MS = 10;

} // namespace

PacedClients::PacedClients(int port, const QByteArray& request, int count, int receiveBuffer)
{
    for (int i = 0; i < count; ++i) {
        auto pRaw = std::make_unique<RawClient>(port, receiveBuffer);
        // A client whose send fails is dropped, so count() may be below the count asked for.
        if (pRaw->send(request))
            m_clients.push_back({std::move(pRaw), 0, false});
    }
    // The pace clock starts after every request is sent, so all clients share one starting time.
    m_clock.start();
}

QByteArray PacedClients::streamRequest(int station)
{
    // Station 126 gives "GET /stream/126 HTTP/1.1" with a Host field and the blank line that ends
    // the head.
    return "GET /stream/" + QByteArray::number(station) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::vector<int> PacedClients::localPorts() const
{
    std::vector<int> ports;
    for (const Client& client : m_clients)
        ports.push_back(client.pRaw->localPort());
    return ports;
}

qint64 PacedClients::allowance(const Client& client, qint64 bytesPerSecond) const
{
    if (client.ended)
        return 0;
    if (bytesPerSecond == ANY_PACE)
        return -1;
    // At 40000 bytes/s after 250 ms a client may have 10000 bytes; having taken 8000 it may take
    // 2000 more. A client that ran ahead gets 0, not a negative amount.
    return std::max(0LL, m_clock.elapsed() * bytesPerSecond / 1000 - client.taken);
}

void PacedClients::read(qint64 bytesPerSecond, int ms)
{
    // The bytes read are thrown away, so one static buffer serves every call.
    static std::vector<char> scratch(READ_BYTES);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        std::vector<pollfd> readable;
        std::vector<Client*> readers;
        for (Client& client : m_clients) {
            // ANY_PACE gives -1, which also counts as allowance left, so those clients are always
            // polled until they end.
            if (allowance(client, bytesPerSecond) != 0) {
                readable.push_back({client.pRaw->descriptor(), POLLIN, 0});
                readers.push_back(&client);
            }
        }
        // When every client has ended or used its allowance, sleeping a round lets the clock grant
        // more.
        if (readable.empty()) {
            QThread::msleep(ROUND_MS);
            continue;
        }
        // A poll timeout or error starts another round until ms has elapsed.
        if (poll(readable.data(), readable.size(), ROUND_MS) <= 0)
            continue;
        for (size_t index = 0; index < readable.size(); ++index) {
            if (!(readable[index].revents & POLLIN))
                continue;
            Client& client = *readers[index];
            // The allowance is taken again, since time passed while polling.
            const qint64 allowed = allowance(client, bytesPerSecond);
            const int size = allowed < 0 ? READ_BYTES : int(std::min<qint64>(allowed, READ_BYTES));
            const qint64 got = client.pRaw->take(scratch.data(), size, 0);
            client.taken += std::max(0LL, got);
            // A negative result from take marks the client ended; allowance() then gives 0, so it
            // is never polled again.
            client.ended = got < 0;
        }
    }
}

int PacedClients::open() const
{
    return int(std::count_if(m_clients.begin(), m_clients.end(), [](const Client& client) {
        // Open means neither read to its end nor cut by the server.
        return !client.ended && !client.pRaw->isCut();
    }));
}

} // namespace Orvik::Test
