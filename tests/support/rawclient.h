#ifndef ORVIK_TEST_RAWCLIENT_H
#define ORVIK_TEST_RAWCLIENT_H

#include <QByteArray>

namespace Orvik::Test {

// A client on a plain socket to a port of 127.0.0.1, which takes bytes only when it is asked to:
// what it does not take waits in its receive buffer, of the size given (0: the system's own).
class RawClient
{
public:
    // Waits for as long as it takes.
    static constexpr int NO_TIME_OUT = -1;
    // Receive buffers: the system's own choice, and the least that the kernel allows.
    static constexpr int SYSTEM_RECEIVE_BUFFER = 0;
    static constexpr int LEAST_RECEIVE_BUFFER = 1;

    RawClient(int port, int receiveBuffer);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool send(const QByteArray& bytes);
    int localPort() const;
    int descriptor() const { return m_socket; }

    // Takes up to size bytes of what comes within the wait (ms): their count, 0 when none came,
    // -1 once the server closed or reset the connection.
    qint64 take(char* pBuffer, int size, int waitMs);
    // Appends what comes within the wait, up to the bytes given; false once the server closed or
    // reset the connection.
    bool read(int bytes, QByteArray* pAnswer, int waitMs);
    // Appends what comes until the server closes or resets the connection; false when it still
    // holds the connection open once the time (ms) is out.
    bool readUntilClosed(QByteArray* pAnswer, int timeoutMs);
    // Whether the server closed or reset the connection, told without reading from it.
    bool isCut() const;

private:
    // What one read takes at most.
    static constexpr int PIECE_BYTES = 64 * 1024;

    int m_socket;
    bool m_connected = false;
};

} // namespace Orvik::Test

#endif
