/*
 * Prints one line with the server's resident memory, the part of it mapped from files, and its
 * thread count.
 */
#include "bench/serversize.h"

#include "tests/support/localserver.h"

#include <cstdio>

namespace Orvik::Bench {

void printServerSize(const Test::LocalServer& server)
{
    // The status values are divided by 1024 and printed as MB, so they are taken as kilobytes:
    // 204800 prints as 200.0 MB.
    std::printf("  server: resident %.1f MB (%.1f MB of mapped files), %lld threads\n",
                double(server.status("VmRSS")) / 1024.0, double(server.status("RssFile")) / 1024.0,
                server.status("Threads"));
}

} // namespace Orvik::Bench
