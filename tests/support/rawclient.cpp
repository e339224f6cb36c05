/*
 * Wraps a blocking TCP socket to a loopback port, for tests that decide exactly when bytes are
 * read. The constructor connects at once and records whether it succeeded, and send refuses while
 * unconnected. take polls before a single recv, so no read waits longer than asked. read and
 * readUntilClosed build on take, in pieces of at most 64 KB, and isCut checks for a hang-up
 * without consuming data.
 */
#include "tests/support/rawclient.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvik::Test {

RawClient::RawClient(int port, int receiveBuffer)
    : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // Set before connect, so the chosen size holds from the start of the connection.
    if (receiveBuffer > 0)
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(quint16(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0;
}

RawClient::~RawClient()
{
    ::close(m_socket);
}

bool RawClient::send(const QByteArray& bytes)
{
    // Only a send that passes every byte in one call counts as success.
    return m_connected
           && ::send(m_socket, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
}

int RawClient::localPort() const
{
    sockaddr_in local{};
    socklen_t size = sizeof(local);
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}

qint64 RawClient::take(char* pBuffer, int size, int waitMs)
{
    pollfd readable{m_socket, POLLIN, 0};
    if (poll(&readable, 1, waitMs) <= 0)
        return 0;
    const ssize_t got = ::recv(m_socket, pBuffer, size_t(size), 0);
    // recv gives 0 on an orderly close, and that is folded with errors into -1 so callers can tell
    // it from a wait that brought nothing.
    return got > 0 ? qint64(got) : -1;
}

bool RawClient::read(int bytes, QByteArray* pAnswer, int waitMs)
{
    QByteArray piece(bytes, Qt::Uninitialized);
    const qint64 got = take(piece.data(), bytes, waitMs);
    if (got < 0)
        return false;
    pAnswer->append(piece.constData(), int(got));
    return true;
}

bool RawClient::readUntilClosed(QByteArray* pAnswer, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Each poll waits only the time that is left. With NO_TIME_OUT the deadline is forever and
    // remainingTime gives -1, which poll takes as waiting indefinitely. The loop returns true only
    // once read reports the close.
    while (read(PIECE_BYTES, pAnswer, int(deadline.remainingTime()))) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

bool RawClient::isCut() const
{
    // The zero timeout only inspects the current state, and poll reports POLLHUP and POLLERR even
    // though only POLLRDHUP is requested.
    pollfd ended{m_socket, POLLRDHUP, 0};
    return poll(&ended, 1, 0) > 0 && (ended.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

} // namespace Orvik::Test
