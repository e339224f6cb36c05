#ifndef ORVIK_CHTTPCONNECTION_H
#define ORVIK_CHTTPCONNECTION_H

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

namespace Orvik {

class CRouteTable;
class CServerRequest;
class CServerResponse;

// One client's connection: reads a request head, has the routes answer it and writes the
// answer, again and again while the client keeps the connection. Nothing waits on a thread: a
// connection that sends nothing, or its head too slowly, or does not take its answer, is closed
// after a time-out, and a radio stream is written piece by piece as its bytes fall due.
class CHttpConnection : public std::enable_shared_from_this<CHttpConnection>
{
public:
    using Clock = std::chrono::steady_clock;

    // How long a connection may wait before a request, take to send a whole request head, and
    // take to receive one write of an answer.
    static constexpr std::chrono::seconds IDLE_TIMEOUT{5};
    static constexpr std::chrono::seconds HEAD_TIMEOUT{5};
    static constexpr std::chrono::seconds WRITE_TIMEOUT{5};
    // Requests that one connection may carry before the server closes it.
    static constexpr int MAX_REQUESTS = 100;
    // The largest request head, in bytes.
    static constexpr unsigned HEAD_LIMIT = 16 * 1024;

    CHttpConnection(boost::asio::ip::tcp::socket socket, const CRouteTable& routes);

    void start();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::empty_body>;

    void waitForRequest();
    void readHead();
    void onHead(const boost::system::error_code& error);
    void answer(CServerRequest& request, bool keepAlive);
    void writeFixed(const CServerRequest& request, CServerResponse& response, bool keepAlive);
    void refuse(int status);
    // The head alone, then the connection closes.
    void writeHeadAndClose();
    void writeAnswer(bool keepAlive);
    void startStream(const CServerRequest& request, CServerResponse& response);
    void writeDue();
    void waitForDue();
    void setDeadline(Clock::duration timeout);
    void watchDeadline();
    // Stops sending, lets the client read what was sent, then closes.
    void finish();
    void drain();
    void close();

    boost::asio::ip::tcp::socket m_socket;
    boost::asio::steady_timer m_deadline;
    boost::asio::steady_timer m_pace;
    const CRouteTable& m_routes;
    boost::beast::flat_buffer m_buffer;
    std::optional<Parser> m_parser;
    int m_requests = 0;
    // What is being written: the head, then the body from m_bodyFirst on.
    std::string m_head;
    std::string m_body;
    size_t m_bodyFirst = 0;
    size_t m_bodySize = 0;
    std::unique_ptr<CPacedStream> m_pStream;
    bool m_chunked = false;
};

} // namespace Orvik

#endif
