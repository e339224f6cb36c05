// melodara-server: the lyrics web service and the radio directory on one loopback port.
#include "services/cserver.h"
#include "services/cserveroptions.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace Orvik;

namespace {

constexpr std::chrono::milliseconds STOP_RETRY(10);

// SIGINT and SIGTERM are taken by one thread that stops the server, so that it ends cleanly.
sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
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
    // A client that goes away mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t stopSet = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSet, nullptr);

    CServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "melodara-server: %s\n", qPrintable(server.error()));
        return 1;
    }
    std::atomic<bool> finished{false};
    std::thread stopper([&server, &stopSet, &finished] {
        int signal = 0;
        sigwait(&stopSet, &signal);
        // A signal that comes before the server runs would find nothing to stop yet.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(STOP_RETRY);
        }
    });
    const bool ran = server.run();
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ran ? 0 : 1;
}
