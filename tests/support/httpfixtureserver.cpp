/*
 * A test HTTP server that handles one request per connection. onReadyRead adds bytes to the
 * socket's buffer in m_buffers until takeRequest finds a complete header and the body that
 * Content-Length announces. It then records the request and picks an answer with answerFor. send
 * writes HttpAnswer::bytes() and then either streams a generated body or closes the connection.
 * Held answers wait in m_held until release().
 */
#include "tests/support/httpfixtureserver.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <memory>

namespace Orvik::Test {

namespace {

const QByteArray CRLF = "\r\n";
const QByteArray HEADER_END = "\r\n\r\n";
const QByteArray CONTENT_LENGTH = "Content-Length";
const QByteArray LAST_CHUNK = "0\r\n\r\n";
const QByteArray GARBAGE_ANSWER = "this is no answer of a web server\r\n\r\n";
// A generated body goes out in pieces of this size, the next one once the last has left.
const qint64 GENERATED_PIECE = 64 * 1024;

// Any status not listed here gets the generic reason phrase "Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Lowers both the name and each line before matching and returns the first match with its value
// trimmed: "content-length: 12" gives "12" for "Content-Length". Returns an empty array when no
// line matches.
QByteArray fieldValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    const QByteArray prefix = name.toLower() + ':';
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return QByteArray();
}

// One chunk of chunked transfer coding: the size in hex, CRLF, the data, CRLF. A 65536-byte piece
// starts "10000\r\n".
QByteArray chunkOf(const char* data, qint64 size)
{
    return QByteArray::number(size, 16) + CRLF + QByteArray(data, int(size)) + CRLF;
}

} // namespace

HttpAnswer::HttpAnswer(int status, const QByteArray& body)
    : m_status(status)
    , m_body(body)
{
}

// Fields keep their order and any duplicates, and each is written exactly as given.
HttpAnswer& HttpAnswer::withHeader(const QByteArray& name, const QByteArray& value)
{
    m_headers.append({name, value});
    return *this;
}

HttpAnswer& HttpAnswer::withFault(Fault fault)
{
    m_fault = fault;
    return *this;
}

HttpAnswer& HttpAnswer::withGeneratedBody(qint64 length, const QByteArray& head)
{
    m_generatedLength = length;
    m_generatedHead = head;
    return *this;
}

HttpAnswer& HttpAnswer::chunked()
{
    m_chunked = true;
    return *this;
}

HttpAnswer& HttpAnswer::held()
{
    m_held = true;
    return *this;
}

HttpAnswer& HttpAnswer::busyWhileSent(int milliseconds)
{
    m_busyMilliseconds = milliseconds;
    return *this;
}

bool HttpAnswer::isHeld() const
{
    return m_held;
}

HttpAnswer::Fault HttpAnswer::fault() const
{
    return m_fault;
}

bool HttpAnswer::hasGeneratedBody() const
{
    return m_generatedLength.has_value();
}

qint64 HttpAnswer::generatedLength() const
{
    return m_generatedLength.value_or(0);
}

const QByteArray& HttpAnswer::generatedHead() const
{
    return m_generatedHead;
}

bool HttpAnswer::isChunked() const
{
    return m_chunked;
}

int HttpAnswer::busyMilliseconds() const
{
    return m_busyMilliseconds;
}

// CLOSE_AT_ONCE yields nothing, because send closes before writing. GARBAGE replaces the whole
// answer. CLOSE_AFTER_HEADER drops the body that the header still announces. NO_FAULT and
// SHORT_BODY send everything and differ only in the length they announce.
QByteArray HttpAnswer::bytes() const
{
    switch (m_fault) {
    case CLOSE_AT_ONCE:
        return QByteArray();
    case GARBAGE:
        return GARBAGE_ANSWER;
    case CLOSE_AFTER_HEADER:
        return statusLine() + headerBlock();
    default:
        return statusLine() + headerBlock() + bodyBytes();
    }
}

QByteArray HttpAnswer::statusLine() const
{
    return "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reasonOf(m_status) + CRLF;
}

QByteArray HttpAnswer::headerBlock() const
{
    QByteArray block;
    for (const auto& header : m_headers)
        block += header.first + ": " + header.second + CRLF;
    // An endless generated body has no length to announce, so it gets no Content-Length and ends
    // only when the connection closes.
    const bool endless = m_generatedLength == ENDLESS;
    // Chunked framing takes the place of the computed Content-Length, and a length set with
    // withHeader is never overwritten.
    if (m_chunked)
        block += "Transfer-Encoding: chunked" + CRLF;
    else if (!hasHeader(CONTENT_LENGTH) && !endless)
        block += CONTENT_LENGTH + ": " + QByteArray::number(announcedLength()) + CRLF;
    // Connection: close is added unless the test set its own Connection field, since the server
    // handles only one request per connection.
    if (!hasHeader("Connection"))
        block += "Connection: close" + CRLF;
    return block + CRLF;
}

// A generated body is made while it is sent.
QByteArray HttpAnswer::bodyBytes() const
{
    // sendGeneratedBody writes the generated bytes after the header, so there is nothing to add
    // here.
    if (hasGeneratedBody())
        return QByteArray();
    if (!m_chunked)
        return m_body;
    // An empty body gets only the terminating chunk, because an empty data chunk would itself read
    // as the last chunk.
    return (m_body.isEmpty() ? QByteArray() : chunkOf(m_body.constData(), m_body.size()))
           + LAST_CHUNK;
}

qint64 HttpAnswer::announcedLength() const
{
    if (hasGeneratedBody())
        return *m_generatedLength;
    // SHORT_BODY announces 2n+1 bytes for an n-byte body, which is more than arrives even when the
    // body is empty: 5 bytes sent, 11 announced.
    return m_fault == SHORT_BODY ? 2 * m_body.size() + 1 : m_body.size();
}

bool HttpAnswer::hasHeader(const QByteArray& name) const
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray HttpRequestRecord::target() const
{
    // The second space-separated word of the request line: "GET /a?b=1 HTTP/1.1" gives "/a?b=1".
    // It is empty when the line has fewer than two words.
    return requestLine.split(' ').value(1);
}

QByteArray HttpRequestRecord::path() const
{
    return target().split('?').value(0);
}

QByteArray HttpRequestRecord::header(const QByteArray& name) const
{
    return fieldValue(headerLines, name);
}

HttpFixtureServer::HttpFixtureServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpFixtureServer::onNewConnection);
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 HttpFixtureServer::port() const
{
    return m_server.serverPort();
}

QUrl HttpFixtureServer::url(const QByteArray& pathAndQuery) const
{
    return QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port()) + pathAndQuery);
}

// Binds a free port and closes it again, so at that moment nothing listens there.
QUrl HttpFixtureServer::closedPortUrl()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

void HttpFixtureServer::setAnswer(const QByteArray& path, const HttpAnswer& answer)
{
    // Another answer for the same path replaces this one. Requests are matched by path without
    // their query.
    m_answers.insert(path, answer);
}

void HttpFixtureServer::enqueue(const HttpAnswer& answer)
{
    m_queue.append(answer);
}

const QList<HttpRequestRecord>& HttpFixtureServer::requests() const
{
    return m_requests;
}

bool HttpFixtureServer::waitForRequests(int count, int timeoutMs)
{
    // Counts every request received since construction, not only those since this call.
    return QTest::qWaitFor([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

// A held entry whose socket is gone or no longer connected is still taken off the list and uses up
// one of count, but it is not included in the total returned.
int HttpFixtureServer::release(int count)
{
    int delivered = 0;
    while (count-- > 0 && !m_held.isEmpty()) {
        const auto held = m_held.takeFirst();
        if (!held.first || held.first->state() != QAbstractSocket::ConnectedState)
            continue;
        send(held.first, held.second);
        ++delivered;
    }
    return delivered;
}

int HttpFixtureServer::openConnections() const
{
    int open = 0;
    // Sockets from nextPendingConnection are children of the QTcpServer until they are deleted; of
    // those, only the connected ones are counted.
    for (const QTcpSocket* pSocket : m_server.findChildren<QTcpSocket*>())
        open += pSocket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return open;
}

void HttpFixtureServer::onNewConnection()
{
    // Takes every pending connection, since one signal may stand for several.
    while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
        m_buffers.insert(pSocket, QByteArray());
        connect(pSocket, &QTcpSocket::readyRead, this, [this, pSocket] { onReadyRead(pSocket); });
        // deleteLater defers the deletion until control returns to the event loop, after any
        // handler that is still using the socket.
        connect(pSocket, &QTcpSocket::disconnected, this, [this, pSocket] {
            m_buffers.remove(pSocket);
            pSocket->deleteLater();
        });
    }
}

// One request per connection: what follows it is not read.
void HttpFixtureServer::onReadyRead(QTcpSocket* pSocket)
{
    // A socket that already delivered its request no longer has a buffer, so its later readyRead
    // signals stop here.
    if (!m_buffers.contains(pSocket))
        return;
    QByteArray& buffer = m_buffers[pSocket];
    buffer += pSocket->readAll();
    HttpRequestRecord record;
    if (!takeRequest(&buffer, &record))
        return;
    m_buffers.remove(pSocket);
    m_requests.append(record);
    const HttpAnswer answer = answerFor(record);
    if (answer.isHeld())
        m_held.append({pSocket, answer});
    else
        send(pSocket, answer);
}

bool HttpFixtureServer::takeRequest(QByteArray* pBuffer, HttpRequestRecord* pRecord) const
{
    const int headerEnd = pBuffer->indexOf(HEADER_END);
    if (headerEnd < 0)
        return false;
    // Splitting on LF and trimming also strips the CR of each CRLF line end.
    QList<QByteArray> lines = pBuffer->left(headerEnd).split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    const int bodyStart = headerEnd + HEADER_END.size();
    // A missing or unreadable Content-Length reads as 0, so such a request is complete at the
    // blank line.
    const int bodyLength = fieldValue(lines, CONTENT_LENGTH).toInt();
    // The body is not complete yet; the buffer keeps everything read so far until more data
    // arrives.
    if (pBuffer->size() < bodyStart + bodyLength)
        return false;
    pRecord->requestLine = lines.takeFirst();
    pRecord->headerLines = lines;
    pRecord->body = pBuffer->mid(bodyStart, bodyLength);
    return true;
}

HttpAnswer HttpFixtureServer::answerFor(const HttpRequestRecord& record)
{
    // Queued answers come before per-path answers, and each one serves a single request in the
    // order they arrive.
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    // An unknown path gets a default HttpAnswer: 200 with an empty body.
    return m_answers.value(record.path(), HttpAnswer());
}

void HttpFixtureServer::send(QTcpSocket* pSocket, const HttpAnswer& answer)
{
    // Closes without writing, so the client sees the connection end before any answer arrives.
    if (answer.fault() == HttpAnswer::CLOSE_AT_ONCE) {
        pSocket->close();
        return;
    }
    pSocket->write(answer.bytes());
    if (answer.hasGeneratedBody())
        sendGeneratedBody(pSocket, answer);
    // Runs after the header and any first generated pieces are queued, so the client has data to
    // read while the event loop is blocked.
    keepBusyWriting(pSocket, answer.busyMilliseconds());
    // With a generated body, the pump closes the connection itself once it has written the last
    // piece.
    if (!answer.hasGeneratedBody())
        pSocket->disconnectFromHost();
}

// Never more than two pieces wait in the socket, so that the server holds no body of its own. The
// pump run at once and the one run as each piece leaves share what remains to send.
void HttpFixtureServer::sendGeneratedBody(QTcpSocket* pSocket, const HttpAnswer& answer)
{
    // The first piece is the head padded with 'x' to 64 KB; every later piece reuses piece.
    const QByteArray piece(GENERATED_PIECE, 'x');
    const QByteArray firstPiece = answer.generatedHead() + piece.mid(answer.generatedHead().size());
    const bool chunked = answer.isChunked();
    // Shared pointers let every copy of the pump, both the one connected to bytesWritten and the
    // one called directly, count down the same remaining length and use the same head flag.
    const auto remaining = std::make_shared<qint64>(answer.generatedLength());
    const auto headSent = std::make_shared<bool>(false);
    auto pump = [pSocket, piece, firstPiece, chunked, remaining, headSent] {
        if (pSocket->state() != QAbstractSocket::ConnectedState)
            return;
        while (pSocket->bytesToWrite() < 2 * GENERATED_PIECE && *remaining != 0) {
            // A last piece shorter than 64 KB takes the front of a full piece: a 100000-byte body
            // is sent as 65536 bytes and then 34464.
            const qint64 size = *remaining == HttpAnswer::ENDLESS
                                    ? GENERATED_PIECE
                                    : qMin(*remaining, GENERATED_PIECE);
            // Only the first piece written carries the head.
            const char* pData = *headSent ? piece.constData() : firstPiece.constData();
            *headSent = true;
            if (chunked)
                pSocket->write(chunkOf(pData, size));
            else
                pSocket->write(pData, size);
            if (*remaining != HttpAnswer::ENDLESS)
                *remaining -= size;
        }
        // An ENDLESS body never reaches zero, so the connection stays open until the client
        // leaves.
        if (*remaining != 0)
            return;
        if (chunked)
            pSocket->write(LAST_CHUNK);
        pSocket->disconnectFromHost();
    };
    // The socket is the connection's context, so the connection goes away with it.
    connect(pSocket, &QTcpSocket::bytesWritten, pSocket, pump);
    pump();
}

// Nothing else of the test runs meanwhile, while the client's network thread goes on reading.
void HttpFixtureServer::keepBusyWriting(QTcpSocket* pSocket, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Stops waiting when the socket's buffer is empty, when the time is up, or when a wait times
    // out or fails.
    while (pSocket->bytesToWrite() > 0 && clock.elapsed() < milliseconds
           && pSocket->waitForBytesWritten(int(milliseconds - clock.elapsed()))) {
    }
    // Sleeps for whatever time is left, so the call lasts about the given time even if everything
    // was written early; with 0 it returns at once.
    QThread::msleep(ulong(qMax<qint64>(0, milliseconds - clock.elapsed())));
}

} // namespace Orvik::Test
