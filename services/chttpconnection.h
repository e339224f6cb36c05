#ifndef ORVIK_CHTTPCONNECTION_H
#define ORVIK_CHTTPCONNECTION_H

#include "services/cfilebody.h"
#include "services/cpacedstream.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvik {

class CRouteTable;
class CServerRequest;
class CServerResponse;

// One client's connection: reads a request head, has the routes answer it and writes the
// answer, again and again while the client keeps the connection. Nothing waits on a thread: a
// connection that sends nothing, or its head too slowly, or does not take a piece of its answer,
// is closed after a time-out; an answer is written a piece at a time, and a radio stream piece
// by piece as its bytes fall due.
class CHttpConnection : public std::enable_shared_from_this<CHttpConnection>
{
public:
    using Clock = std::chrono::steady_clock;

    // How long a connection may wait before a request, take to send a whole request head, and
    // take to receive one piece of an answer.
    static constexpr std::chrono::seconds IDLE_TIMEOUT{5};
    static constexpr std::chrono::seconds HEAD_TIMEOUT{5};
    static constexpr std::chrono::seconds WRITE_TIMEOUT{5};
    // The largest piece of an answer written at once.
    static constexpr size_t PIECE_BYTES = 64 * 1024;
    // The most that the kernel may hold unsent for a radio listener.
    static constexpr size_t MAX_STREAM_SEND_BUFFER = 1024 * 1024;
    // Requests that one connection may carry before the server closes it.
    static constexpr int MAX_REQUESTS = 100;
    // The largest request head, in bytes.
    static constexpr unsigned HEAD_LIMIT = 16 * 1024;
    // Empty lines skipped before a request line, so that a client cannot keep a connection busy
    // with them.
    static constexpr int MAX_EMPTY_LINES = 4;

    // streamStall: how far a radio listener may fall behind its station's pace (its head start
    // aside) before it is cut.
    CHttpConnection(boost::asio::ip::tcp::socket socket, const CRouteTable& routes,
                    Clock::duration streamStall);

    void start();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::empty_body>;

    void waitForRequest();
    void readHead();
    // Parses what is buffered, and reads on until the head is whole.
    void parseHead();
    bool firstLineFits() const;
    std::string_view buffered() const;
    bool startsWithEmptyLine() const;
    void skipEmptyLine();
    void readMore();
    void readOtherVersion();
    void onHead(const boost::system::error_code& error);
    // The status of a request whose head parsed but that cannot be trusted; 0 if none.
    int headFault() const;
    void answer(CServerRequest& request, bool keepAlive);
    void writeFixed(const CServerRequest& request, CServerResponse& response, bool keepAlive);
    void refuse(int status);
    // The head alone.
    void writeHead(bool keepAlive);
    // The head and the body's next piece, then the pieces after it.
    void writeAnswer(bool keepAlive);
    bool readPiece(size_t bytes, boost::asio::const_buffer* pPiece);
    void releaseBody();
    void startStream(const CServerRequest& request, CServerResponse& response, bool keepAlive);
    void boundSendBuffer();
    void writeDue();
    void waitForDue();
    // Waiting for the client to send: it is closed when the time is out.
    void setDeadline(Clock::duration timeout);
    // Waiting for the client to take what is written: it is cut when the time is out.
    void setWriteDeadline(Clock::time_point expiry);
    void watchDeadline();
    // Stops sending, lets the client read what was sent, then closes.
    void finish();
    void drain();
    void close();
    // Closes and drops what the kernel still holds unsent.
    void cut();
    void sendPieceByPiece();
    // Whether the kernel holds bytes that the client has not taken.
    bool kernelHoldsBytes();

    boost::asio::ip::tcp::socket m_socket;
    boost::asio::steady_timer m_deadline;
    boost::asio::steady_timer m_pace;
    // Whether the deadline's expiry cuts the connection rather than closing it.
    bool m_cutAtDeadline = false;
    const CRouteTable& m_routes;
    Clock::duration m_streamStall;
    boost::beast::flat_buffer m_buffer;
    std::optional<Parser> m_parser;
    // Empty lines skipped before this request.
    int m_emptyLines = 0;
    int m_requests = 0;
    // What is being written: the head, then m_bodySize bytes of the body (m_body or m_pFile)
    // from m_bodyFirst on; a piece read from the file is held in m_piece.
    std::string m_head;
    std::string m_body;
    std::unique_ptr<CFileBody> m_pFile;
    std::string m_piece;
    size_t m_bodyFirst = 0;
    size_t m_bodySize = 0;
    std::unique_ptr<CPacedStream> m_pStream;
    bool m_chunked = false;
    // The line that starts the chunk being written.
    std::string m_chunkHead;
};

} // namespace Orvik

#endif
