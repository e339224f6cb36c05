#ifndef ORVIK_TEST_HTTPFIXTURESERVER_H
#define ORVIK_TEST_HTTPFIXTURESERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <limits>
#include <optional>

class QTcpSocket;

namespace Orvik::Test {

// One answer of the fixture server: a status with header fields and a body, or a fault.
// Content-Length (or, for a chunked body, "Transfer-Encoding: chunked") and "Connection: close"
// are added unless given.
class HttpAnswer
{
public:
    enum Fault
    {
        NO_FAULT,
        CLOSE_AT_ONCE,       // closes without sending a byte
        CLOSE_AFTER_HEADER,  // sends the header, announcing the body, and closes
        SHORT_BODY,          // announces more than the body it sends, then closes
        GARBAGE              // sends a line that is no HTTP answer and closes
    };

    explicit HttpAnswer(int status = 200, const QByteArray& body = QByteArray());

    HttpAnswer& withHeader(const QByteArray& name, const QByteArray& value);
    HttpAnswer& withFault(Fault fault);
    // A body of that many bytes made while it is sent, as fast as the client takes it, in place of
    // the body given; ENDLESS announces no length and never ends. It begins with the bytes of
    // head (shorter than 64 KB), if any.
    HttpAnswer& withGeneratedBody(qint64 length, const QByteArray& head = QByteArray());
    static constexpr qint64 ENDLESS = -1;
    // The body goes in chunks, with no length announced: the body given in one chunk, a
    // generated one a chunk per piece.
    HttpAnswer& chunked();
    // Kept back until HttpFixtureServer::release().
    HttpAnswer& held();
    // The server keeps the event loop (the test's, as the program's may be) busy for that long
    // once the answer is sent, writing to the client meanwhile whatever it takes.
    HttpAnswer& busyWhileSent(int milliseconds);

    bool isHeld() const;
    Fault fault() const;
    bool hasGeneratedBody() const;
    qint64 generatedLength() const;
    const QByteArray& generatedHead() const;
    bool isChunked() const;
    int busyMilliseconds() const;
    // What goes on the wire (of a generated body: the header only).
    QByteArray bytes() const;

private:
    QByteArray statusLine() const;
    QByteArray headerBlock() const;
    QByteArray bodyBytes() const;
    qint64 announcedLength() const;
    bool hasHeader(const QByteArray& name) const;

    int m_status;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    Fault m_fault = NO_FAULT;
    bool m_held = false;
    bool m_chunked = false;
    int m_busyMilliseconds = 0;
    // The length of a body made while it is sent; none for the body given.
    std::optional<qint64> m_generatedLength;
    QByteArray m_generatedHead;
};

// One request as it arrived.
struct HttpRequestRecord
{
    QByteArray requestLine;         // "GET /path?query HTTP/1.1"
    QList<QByteArray> headerLines;  // "Name: value", in order
    QByteArray body;

    QByteArray target() const;  // the request line's path and query
    QByteArray path() const;    // the target without its query
    // The value of the first field of that name (any letter case); empty when none.
    QByteArray header(const QByteArray& name) const;
};

// An HTTP server on 127.0.0.1 (a free port) inside the test process, served by the test's event
// loop. A request takes the oldest enqueued answer, else the answer set for its path, else
// "200 OK" with no body. Every connection is closed after its answer.
class HttpFixtureServer : public QObject
{
    Q_OBJECT

public:
    explicit HttpFixtureServer(QObject* parent = nullptr);

    quint16 port() const;
    // "http://127.0.0.1:PORT" followed by the already encoded path and query.
    QUrl url(const QByteArray& pathAndQuery = "/") const;
    // An address on 127.0.0.1 where nobody listens.
    static QUrl closedPortUrl();

    void setAnswer(const QByteArray& path, const HttpAnswer& answer);
    void enqueue(const HttpAnswer& answer);

    const QList<HttpRequestRecord>& requests() const;
    // Runs the event loop until that many requests have arrived in all.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Sends the oldest held answers; returns how many went to a client still connected, the
    // others finding their connection closed.
    int release(int count = std::numeric_limits<int>::max());
    // The connections that the clients keep open: exchanges not yet answered, or answered and
    // not yet closed.
    int openConnections() const;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* pSocket);
    bool takeRequest(QByteArray* pBuffer, HttpRequestRecord* pRecord) const;
    HttpAnswer answerFor(const HttpRequestRecord& record);
    static void send(QTcpSocket* pSocket, const HttpAnswer& answer);
    static void sendGeneratedBody(QTcpSocket* pSocket, const HttpAnswer& answer);
    static void keepBusyWriting(QTcpSocket* pSocket, int milliseconds);

    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QByteArray, HttpAnswer> m_answers;
    QList<HttpAnswer> m_queue;
    QList<HttpRequestRecord> m_requests;
    QList<QPair<QPointer<QTcpSocket>, HttpAnswer>> m_held;
    // Last, so that its sockets go first: they report their end to the members above.
    QTcpServer m_server;
};

} // namespace Orvik::Test

Q_DECLARE_METATYPE(Orvik::Test::HttpAnswer)

#endif
