// Parses any bytes as the answer of one web-service call, whose class is chosen at build time
// (FUZZED_ANSWER, declared in FUZZED_HEADER). Whatever the bytes, the parse must end with a result,
// within bounds of time and memory, and leave nothing behind.
#include FUZZED_HEADER

#include <cstddef>
#include <cstdint>

namespace {

void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every refused answer says why; millions of them a minute are only noise.
    qInstallMessageHandler(discardMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FUZZED_ANSWER answer;
    answer.parse(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
