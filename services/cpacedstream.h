#ifndef ORVIK_CPACEDSTREAM_H
#define ORVIK_CPACEDSTREAM_H

#include <chrono>
#include <cstddef>
#include <string>

namespace Orvik {

// An endless answer whose bytes fall due over time: the connection sleeps until nextDue(), then
// sends what takeDue() gives, and so on until the listener or the server goes.
class CPacedStream
{
public:
    using Clock = std::chrono::steady_clock;

    virtual ~CPacedStream() = default;

    // The pace, over a second.
    virtual size_t bytesPerSecond() const = 0;
    virtual Clock::time_point nextDue() const = 0;
    // Every byte due by now, in one piece.
    virtual std::string takeDue(Clock::time_point now) = 0;
};

} // namespace Orvik

#endif
