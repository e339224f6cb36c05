// melodara-server: the lyrics web service and the radio directory on one loopback port.
#include "services/cserver.h"
#include "services/cserveroptions.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

using namespace Orvik;

namespace {

// SIGINT and SIGTERM are taken by one thread that stops the server, so that it ends cleanly.
sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Each open connection takes a file descriptor: allow as many as the system lets this process.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv)
{
    CServerOptions options;
    if (!options.parse(argc, argv)) {
        std::fprintf(stderr, "melodara-server: %s\n%s", qPrintable(options.error()),
                     CServerOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CServerOptions::usage(), stdout);
        return 0;
    }
    // A client that goes away mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    raiseOpenFileLimit();
    const sigset_t stopSet = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSet, nullptr);

    CServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "melodara-server: %s\n", qPrintable(server.error()));
        return 1;
    }
    // A stop that comes before the server runs makes it return at once.
    std::thread stopper([&server, &stopSet] {
        int signal = 0;
        sigwait(&stopSet, &signal);
        server.stop();
    });
    server.run();
    stopper.join();
    return 0;
}
