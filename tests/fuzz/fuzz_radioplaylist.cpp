// Reads any bytes as a radio station's playlist. The stream address found is one line's rest:
// it never holds a line break.
#include "mediaplayer/cradioplaylist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString address = Orvik::CRadioPlaylist::streamAddress(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    if (address.contains(QLatin1Char('\n')) || address.contains(QLatin1Char('\r')))
        std::abort();
    return 0;
}
