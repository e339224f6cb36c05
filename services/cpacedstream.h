#ifndef ORVIK_CPACEDSTREAM_H
#define ORVIK_CPACEDSTREAM_H

#include <chrono>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Orvik {

// An endless answer whose bytes fall due over time: the connection sleeps until nextDue(), then
// sends what takeDue() gives, and so on until the listener or the server goes. The bytes are not
// the stream's own: it gives views of bytes that outlive it, such as a station's programme, so
// that a listener holds no copy of them however far behind it falls.
class CPacedStream
{
public:
    using Clock = std::chrono::steady_clock;
    using Pieces = std::vector<std::string_view>;

    virtual ~CPacedStream() = default;

    // The pace, over a second.
    virtual size_t bytesPerSecond() const = 0;
    // When the next byte falls (or fell) due.
    virtual Clock::time_point nextDue() const = 0;
    // Appends the bytes due by now to *pPieces, about maxBytes at most; their count.
    virtual size_t takeDue(Clock::time_point now, size_t maxBytes, Pieces* pPieces) = 0;
};

} // namespace Orvik

#endif
