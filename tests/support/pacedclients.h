#ifndef ORVIK_TEST_PACEDCLIENTS_H
#define ORVIK_TEST_PACEDCLIENTS_H

#include "tests/support/rawclient.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace Orvik::Test {

// Clients on plain sockets that send one request each, then take what comes only when they are
// asked to, each at most at the pace given: radio listeners that read slowly or not at all, or
// clients of a file that never read it.
class PacedClients
{
public:
    // Each takes all that comes.
    static constexpr qint64 ANY_PACE = 0;
    // Station 126 plays 320 kbit/s.
    static constexpr int FAST_STATION = 126;
    static constexpr qint64 FAST_STATION_BYTES_PER_SECOND = 320000 / 8;

    // receiveBuffer as for RawClient; clients whose request could not be sent are left out.
    PacedClients(int port, const QByteArray& request, int count, int receiveBuffer);

    int count() const { return int(m_clients.size()); }
    std::vector<int> localPorts() const;
    // Reads for the time given (ms), each client no more than bytesPerSecond over the time since
    // it sent its request.
    void read(qint64 bytesPerSecond, int ms);
    // How many the server has neither closed nor reset.
    int open() const;

    // A request for station N's stream.
    static QByteArray streamRequest(int station);

private:
    struct Client
    {
        std::unique_ptr<RawClient> pRaw;
        qint64 taken = 0;
        bool ended = false;  // read to its end
    };

    // What the client may take now; -1 for any amount, 0 once it has ended.
    qint64 allowance(const Client& client, qint64 bytesPerSecond) const;

    std::vector<Client> m_clients;
    QElapsedTimer m_clock;
};

} // namespace Orvik::Test

#endif
