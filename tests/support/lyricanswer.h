#ifndef ORVIK_TEST_LYRICANSWER_H
#define ORVIK_TEST_LYRICANSWER_H

#include "protocol/cgetlyrichttpresponse.h"

#include <QByteArray>
#include <QList>

namespace Orvik::Test {

// Lines "Line 1", "Line 2"... sung at these times (ms).
QList<CGetLyricHttpResponse::Item> numberedLines(const QList<int>& timings);
// The lyrics service's answer to a timed lyric call with these lines.
QByteArray timedLyricXml(const QList<CGetLyricHttpResponse::Item>& lines);
// The lyrics service's answer to a lyrics search: count songs "Song N" by "Artist N" on
// "Album N", N counting from first.
QByteArray lyricsSearchXml(int count, int first = 1);

} // namespace Orvik::Test

#endif
