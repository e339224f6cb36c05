#include "services/chttpconnection.h"

#include "services/cbyterange.h"
#include "services/croutetable.h"
#include "services/httpsyntax.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <string_view>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>

namespace Orvik {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

constexpr int OK = 200;
constexpr int PARTIAL_CONTENT = 206;
constexpr int BAD_REQUEST = 400;
constexpr int URI_TOO_LONG = 414;
constexpr int RANGE_NOT_SATISFIABLE = 416;
constexpr int HEAD_TOO_LARGE = 431;
constexpr int SERVER_ERROR = 500;
constexpr int VERSION_NOT_SUPPORTED = 505;
constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view EMPTY_LINE = CRLF;
// How long a closing connection waits for the client to take the answer and go.
constexpr std::chrono::seconds LINGER_TIMEOUT{1};
constexpr size_t DRAIN_BYTES = 4096;
constexpr int HEX = 16;

std::string field(const std::string& name, const std::string& value)
{
    return (name + ": " + value).append(CRLF);
}

std::string statusLine(int status)
{
    const auto reason = http::obsolete_reason(http::int_to_status(unsigned(status)));
    return ("HTTP/1.1 " + std::to_string(status) + " " + std::string(reason)).append(CRLF)
           + field("Date", httpDate(std::chrono::system_clock::to_time_t(
                               std::chrono::system_clock::now())));
}

// The content type and the route's own fields.
std::string routeFields(const CServerResponse& response)
{
    std::string fields;
    if (!response.contentType().empty())
        fields += field("Content-Type", response.contentType());
    for (const auto& [name, value] : response.headers())
        fields += field(name, value);
    return fields;
}

std::string connectionField(const CServerRequest& request, bool keepAlive)
{
    if (!keepAlive)
        return field("Connection", "close");
    // An HTTP/1.0 client closes after the answer unless told that the connection stays.
    return request.version() == CServerRequest::HTTP_1_0 ? field("Connection", "keep-alive")
                                                         : std::string();
}

// The line that starts a chunk of that many bytes.
std::string chunkHead(size_t bytes)
{
    std::array<char, 2 * sizeof(size_t)> size;
    char* pEnd = std::to_chars(size.data(), size.data() + size.size(), bytes, HEX).ptr;
    return std::string(size.data(), pEnd).append(CRLF);
}

// The server sends no validator (entity tag or date of change), so that none that an If-Range
// field gives can match: the whole answer is sent instead of the range.
std::string heededRange(const CServerRequest& request)
{
    return request.hasHeader("If-Range") ? std::string() : request.header("Range");
}

bool isMalformed(const error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_target).category()
           && error != http::error::end_of_stream && error != http::error::partial_message;
}

} // namespace

CHttpConnection::CHttpConnection(asio::ip::tcp::socket socket, const CRouteTable& routes,
                                 Clock::duration streamStall)
    : m_socket(std::move(socket))
    , m_deadline(m_socket.get_executor(), Clock::time_point::max())
    , m_pace(m_socket.get_executor())
    , m_routes(routes)
    , m_streamStall(streamStall)
    , m_buffer(2 * HEAD_LIMIT)
{
}

void CHttpConnection::start()
{
    sendPieceByPiece();
    // Every handler of the connection runs on its strand, this first one too.
    asio::dispatch(m_socket.get_executor(), [self = shared_from_this()] {
        self->watchDeadline();
        self->waitForRequest();
    });
}

// Buffers stay unallocated while the connection waits for a request.
void CHttpConnection::waitForRequest()
{
    if (m_buffer.size() > 0)
        return readHead();
    setDeadline(IDLE_TIMEOUT);
    m_socket.async_wait(asio::ip::tcp::socket::wait_read,
                        [self = shared_from_this()](const error_code& error) {
                            if (error)
                                return self->close();
                            self->readHead();
                        });
}

void CHttpConnection::readHead()
{
    setDeadline(HEAD_TIMEOUT);
    m_emptyLines = 0;
    parseHead();
}

void CHttpConnection::parseHead()
{
    m_parser.emplace();
    m_parser->header_limit(HEAD_LIMIT);
    http::async_read_header(m_socket, m_buffer, *m_parser,
                            [self = shared_from_this()](const error_code& error, size_t) {
                                self->onHead(error);
                            });
}

// Of a head that did not fit, whether its first line ended within the bound, so that it was the
// fields that did not fit. Once the parser has read the first line it has the method; until then
// it has taken nothing from the buffer, which begins with the request, and may also hold the
// requests after it.
bool CHttpConnection::firstLineFits() const
{
    if (!m_parser->get().method_string().empty())
        return true;
    return buffered().substr(0, HEAD_LIMIT).find('\n') != std::string_view::npos;
}

std::string_view CHttpConnection::buffered() const
{
    const auto bytes = m_buffer.cdata();
    return {static_cast<const char*>(bytes.data()), bytes.size()};
}

// A lone CR may be the start of an empty line whose LF is still to come.
bool CHttpConnection::startsWithEmptyLine() const
{
    const std::string_view start = buffered().substr(0, EMPTY_LINE.size());
    return m_emptyLines < MAX_EMPTY_LINES && EMPTY_LINE.substr(0, start.size()) == start;
}

void CHttpConnection::skipEmptyLine()
{
    if (m_buffer.size() < EMPTY_LINE.size())
        return readMore();
    m_buffer.consume(EMPTY_LINE.size());
    ++m_emptyLines;
    parseHead();
}

void CHttpConnection::readMore()
{
    m_socket.async_read_some(m_buffer.prepare(HEAD_LIMIT),
                             [self = shared_from_this()](const error_code& error, size_t bytes) {
                                 if (error)
                                     return self->close();
                                 self->m_buffer.commit(bytes);
                                 self->parseHead();
                             });
}

// The parser takes HTTP/1.0 and 1.1 alone. A later minor version of HTTP/1 keeps its grammar and
// is read as HTTP/1.1; another major version is not served.
void CHttpConnection::readOtherVersion()
{
    const auto bytes = m_buffer.data();
    char* pText = static_cast<char*>(bytes.data());
    const auto digits = requestVersionDigits({pText, bytes.size()});
    if (!digits)
        return refuse(BAD_REQUEST);
    if (pText[digits->major] != '1')
        return refuse(VERSION_NOT_SUPPORTED);
    if (pText[digits->minor] <= '1')
        return refuse(BAD_REQUEST);
    pText[digits->minor] = '1';
    parseHead();
}

void CHttpConnection::onHead(const error_code& error)
{
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
        return refuse(firstLineFits() ? HEAD_TOO_LARGE : URI_TOO_LONG);
    if (error == http::error::bad_method && startsWithEmptyLine())
        return skipEmptyLine();
    if (error == http::error::bad_version)
        return readOtherVersion();
    if (isMalformed(error))
        return refuse(BAD_REQUEST);
    if (error)
        return close();
    if (const int fault = headFault())
        return refuse(fault);
    const auto& head = m_parser->get();
    CServerRequest request(std::string(head.method_string()), std::string(head.target()),
                           int(head.version()));
    for (const auto& headField : head)
        request.addHeader(std::string(headField.name_string()), std::string(headField.value()));
    // A request with a body is answered and its connection closed, rather than the body read.
    const bool keepAlive =
        m_parser->keep_alive() && m_parser->is_done() && ++m_requests < MAX_REQUESTS;
    m_parser.reset();
    answer(request, keepAlive);
}

// A body in a coding other than chunked has no length that the server could skip, and a second
// Host field leaves it unclear which host is meant: whatever followed could run as a request of
// its own. An HTTP/1.1 request always names its host, and a Host field holds nothing else.
int CHttpConnection::headFault() const
{
    const auto& head = m_parser->get();
    const auto hosts = head.count(http::field::host);
    const auto host = head[http::field::host];
    if (hosts > 1 || (hosts == 0 && head.version() >= CServerRequest::HTTP_1_1)
        || !isValidHost({host.data(), host.size()}))
        return BAD_REQUEST;
    if (head.count(http::field::transfer_encoding) > 0 && !m_parser->chunked())
        return BAD_REQUEST;
    return 0;
}

void CHttpConnection::answer(CServerRequest& request, bool keepAlive)
{
    CServerResponse response;
    try {
        m_routes.answer(request, response);
    } catch (const std::exception&) {
        response = CServerResponse();
        response.setStatus(SERVER_ERROR);
    }
    if (response.isStream())
        return startStream(request, response, keepAlive);
    writeFixed(request, response, keepAlive);
}

// The body whole, or the one range asked for (ranges only of a whole answer to a GET).
void CHttpConnection::writeFixed(const CServerRequest& request, CServerResponse& response,
                                 bool keepAlive)
{
    int status = response.status();
    m_body = response.takeBody();
    m_pFile = response.takeFile();
    const size_t length = m_pFile ? m_pFile->size() : m_body.size();
    m_bodyFirst = 0;
    m_bodySize = length;
    std::string fields = routeFields(response);
    const std::string range = heededRange(request);
    if (status == OK)
        fields += field("Accept-Ranges", "bytes");
    if (status == OK && !range.empty() && request.method() == "GET") {
        const CByteRange part(range, length);
        if (part.kind() == CByteRange::PART) {
            status = PARTIAL_CONTENT;
            m_bodyFirst = part.first();
            m_bodySize = part.size();
        } else if (part.kind() == CByteRange::UNSATISFIABLE) {
            status = RANGE_NOT_SATISFIABLE;
            m_bodySize = 0;
        }
        if (part.kind() != CByteRange::WHOLE)
            fields += field("Content-Range", part.contentRange());
    }
    fields += field("Content-Length", std::to_string(m_bodySize));
    m_head = (statusLine(status) + fields + connectionField(request, keepAlive)).append(EMPTY_LINE);
    if (request.method() == "HEAD")
        m_bodySize = 0;
    writeAnswer(keepAlive);
}

void CHttpConnection::refuse(int status)
{
    m_head = (statusLine(status) + field("Content-Length", "0") + field("Connection", "close"))
                 .append(EMPTY_LINE);
    writeHead(false);
}

void CHttpConnection::writeHead(bool keepAlive)
{
    releaseBody();
    writeAnswer(keepAlive);
}

// Each piece has a deadline of its own, so that a client may take a large body as slowly as a
// piece in WRITE_TIMEOUT.
void CHttpConnection::writeAnswer(bool keepAlive)
{
    const size_t bytes = std::min(m_bodySize, PIECE_BYTES);
    asio::const_buffer piece;
    if (!readPiece(bytes, &piece))
        return cut();
    setWriteDeadline(Clock::now() + WRITE_TIMEOUT);
    const std::array<asio::const_buffer, 2> buffers = {asio::buffer(m_head), piece};
    asio::async_write(m_socket, buffers, [self = shared_from_this(), keepAlive,
                                          bytes](const error_code& error, size_t) {
        if (error)
            return self->close();
        self->m_head.clear();
        self->m_bodyFirst += bytes;
        self->m_bodySize -= bytes;
        if (self->m_bodySize > 0)
            return self->writeAnswer(keepAlive);
        self->releaseBody();
        if (!keepAlive)
            return self->finish();
        self->waitForRequest();
    });
}

// A file is read a piece at a time; false when it no longer holds the bytes promised.
bool CHttpConnection::readPiece(size_t bytes, asio::const_buffer* pPiece)
{
    if (!m_pFile) {
        *pPiece = asio::buffer(m_body.data() + m_bodyFirst, bytes);
        return true;
    }
    if (!m_pFile->read(m_bodyFirst, bytes, &m_piece))
        return false;
    *pPiece = asio::buffer(m_piece);
    return true;
}

void CHttpConnection::releaseBody()
{
    std::string().swap(m_body);
    std::string().swap(m_piece);
    m_pFile.reset();
    m_bodyFirst = 0;
    m_bodySize = 0;
}

// A stream has no length: HTTP/1.1 sends it in chunks, and HTTP/1.0, which knows none, until
// the connection closes. A HEAD answer has nothing after its head, so an HTTP/1.1 connection
// then goes on.
void CHttpConnection::startStream(const CServerRequest& request, CServerResponse& response,
                                  bool keepAlive)
{
    m_chunked = request.version() >= CServerRequest::HTTP_1_1;
    m_head = statusLine(OK) + routeFields(response)
             + (m_chunked ? field("Transfer-Encoding", "chunked") : field("Connection", "close"));
    if (request.method() == "HEAD") {
        if (m_chunked)
            m_head += connectionField(request, keepAlive);
        m_head += EMPTY_LINE;
        return writeHead(keepAlive && m_chunked);
    }
    m_head += EMPTY_LINE;
    m_pStream = response.takeStream();
    boundSendBuffer();
    writeDue();
}

// The kernel doubles the size asked for, for its bookkeeping: asking for a second of audio lets
// it hold between one and two seconds of it unsent, so that a listener that stops reading soon
// holds up its writes and is cut, having held little.
void CHttpConnection::boundSendBuffer()
{
    const size_t bytes = std::min(m_pStream->bytesPerSecond(), MAX_STREAM_SEND_BUFFER / 2);
    error_code ignored;
    m_socket.set_option(asio::socket_base::send_buffer_size(int(bytes)), ignored);
}

// The head goes out with the first bytes, which are written from where the stream keeps them,
// as much as a piece of an answer at once. A listener may fall behind the stream's pace by the
// stall time at most (its head start aside): the deadline counts from when the first byte of a
// write fell due.
void CHttpConnection::writeDue()
{
    const Clock::time_point due = m_pStream->nextDue();
    CPacedStream::Pieces pieces;
    const size_t bytes = m_pStream->takeDue(Clock::now(), PIECE_BYTES, &pieces);
    if (bytes == 0 && m_head.empty())
        return waitForDue();
    std::vector<asio::const_buffer> buffers{asio::buffer(m_head)};
    m_chunkHead = m_chunked && bytes > 0 ? chunkHead(bytes) : std::string();
    buffers.push_back(asio::buffer(m_chunkHead));
    for (const std::string_view piece : pieces)
        buffers.push_back(asio::buffer(piece));
    if (!m_chunkHead.empty())
        buffers.push_back(asio::buffer(CRLF));
    setWriteDeadline(due + m_streamStall);
    asio::async_write(m_socket, buffers,
                      [self = shared_from_this()](const error_code& error, size_t) {
                          if (error)
                              return self->close();
                          self->m_head.clear();
                          self->m_deadline.expires_at(Clock::time_point::max());
                          self->waitForDue();
                      });
}

void CHttpConnection::waitForDue()
{
    m_pace.expires_at(m_pStream->nextDue());
    m_pace.async_wait([self = shared_from_this()](const error_code& error) {
        if (!error && self->m_socket.is_open())
            self->writeDue();
    });
}

void CHttpConnection::setDeadline(Clock::duration timeout)
{
    m_cutAtDeadline = false;
    m_deadline.expires_after(timeout);
}

void CHttpConnection::setWriteDeadline(Clock::time_point expiry)
{
    m_cutAtDeadline = true;
    m_deadline.expires_at(expiry);
}

// Setting a new deadline cancels the wait, which then waits again for the new one. A client
// that the server gives up on while the kernel still holds bytes for it is cut too.
void CHttpConnection::watchDeadline()
{
    m_deadline.async_wait([self = shared_from_this()](const error_code&) {
        if (!self->m_socket.is_open())
            return;
        if (self->m_deadline.expiry() <= Clock::now())
            return self->m_cutAtDeadline || self->kernelHoldsBytes() ? self->cut() : self->close();
        self->watchDeadline();
    });
}

// The client has the time of a piece to take the last piece, which may still be on its way
// (asked before the end is sent, which the kernel holds too until the client has it).
void CHttpConnection::finish()
{
    const bool lastPieceOnItsWay = kernelHoldsBytes();
    error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    setDeadline(lastPieceOnItsWay ? WRITE_TIMEOUT : LINGER_TIMEOUT);
    drain();
}

// Reads and drops what the client still sends until it closes, so that closing with unread
// bytes does not reset the connection before the client has read its answer.
void CHttpConnection::drain()
{
    m_body.resize(DRAIN_BYTES);
    m_socket.async_read_some(asio::buffer(m_body),
                             [self = shared_from_this()](const error_code& error, size_t) {
                                 if (error)
                                     return self->close();
                                 self->drain();
                             });
}

void CHttpConnection::close()
{
    error_code ignored;
    m_socket.close(ignored);
    m_deadline.cancel();
    m_pace.cancel();
}

// The kernel takes a piece only once it has sent everything before it (save what fits in its last
// packet), so that the deadline of a piece counts the client taking that piece, not the send
// buffer that the kernel grows to megabytes, and a client that takes nothing pins about a piece.
void CHttpConnection::sendPieceByPiece()
{
    const int unsentBytes = 1;
    setsockopt(m_socket.native_handle(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsentBytes,
               sizeof(unsentBytes));
}

// Bytes not yet sent, or sent but not yet acknowledged.
bool CHttpConnection::kernelHoldsBytes()
{
    int bytes = 0;
    return ioctl(m_socket.native_handle(), TIOCOUTQ, &bytes) == 0 && bytes > 0;
}

// Without lingering, closing resets the connection: otherwise the kernel would keep a client
// that takes nothing, with all that is unsent, long after the server let it go.
void CHttpConnection::cut()
{
    error_code ignored;
    m_socket.set_option(asio::socket_base::linger(true, 0), ignored);
    close();
}

} // namespace Orvik
