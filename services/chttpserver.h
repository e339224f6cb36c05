#ifndef ORVIK_CHTTPSERVER_H
#define ORVIK_CHTTPSERVER_H

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <string>

namespace Orvik {

class CRouteTable;

// The HTTP side of the server: accepts connections and serves them all from a few threads, one
// for each processor that the process may run on, so that the number of open connections costs
// no thread.
class CHttpServer
{
public:
    // streamStall: how far a radio listener may fall behind its station's pace (its head start
    // aside) before it is cut.
    CHttpServer(const CRouteTable& routes, std::chrono::seconds streamStall);

    // Listens on the host's address and port (0: a free one); gives the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop() is called from another thread.
    void run();
    void stop();

private:
    void accept();
    void acceptLater();

    const CRouteTable& m_routes;
    std::chrono::seconds m_streamStall;
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_acceptPause;
};

} // namespace Orvik

#endif
