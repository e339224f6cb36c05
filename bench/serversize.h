#ifndef ORVIK_BENCH_SERVERSIZE_H
#define ORVIK_BENCH_SERVERSIZE_H

namespace Orvik::Test {
class LocalServer;
}

namespace Orvik::Bench {

// The server's resident memory (of it, what is mapped from files: the program and its libraries,
// the catalogue database and the stations' songs) and threads, on one line.
void printServerSize(const Test::LocalServer& server);

} // namespace Orvik::Bench

#endif
