#ifndef ORVIK_TEST_ZEROSFIXTURE_H
#define ORVIK_TEST_ZEROSFIXTURE_H

#include <QByteArray>

namespace Orvik::Test {

// Compressed streams of that many zero bytes, made without ever holding the zeros: one
// compressed piece repeated, so that a few megabytes inflate into gigabytes.
// The zlib format, as a PNG picture holds its pixels and an HTTP body "deflate" is sent.
QByteArray zlibOfZeros(qint64 count);
// The gzip format, as an HTTP body "gzip" is sent.
QByteArray gzipOfZeros(qint64 count);

} // namespace Orvik::Test

#endif
