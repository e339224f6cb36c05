/*
 * Builds the XML bodies a test serves in place of the lyrics service: numbered lyric lines with
 * their timings, the timed lyric answer that wraps them, and a search answer of numbered songs.
 */
#include "tests/support/lyricanswer.h"

#include <QXmlStreamWriter>

namespace Orvik::Test {

QList<CGetLyricHttpResponse::Item> numberedLines(const QList<int>& timings)
{
    QList<CGetLyricHttpResponse::Item> lines;
    for (int timing : timings)
        lines.append({timing, QStringLiteral("Line %1").arg(lines.size() + 1)});
    return lines;
}

QByteArray timedLyricXml(const QList<CGetLyricHttpResponse::Item>& lines)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("lyricResponse"));
    writer.writeStartElement(QStringLiteral("lyric"));
    for (const CGetLyricHttpResponse::Item& line : lines) {
        // Each line becomes <line timing="...">text</line> inside <lyricResponse><lyric>.
        writer.writeStartElement(QStringLiteral("line"));
        writer.writeAttribute(QStringLiteral("timing"), QString::number(line.timing));
        writer.writeCharacters(line.text);
        writer.writeEndElement();
    }
    // writeEndDocument closes the lyric and lyricResponse elements still open.
    writer.writeEndDocument();
    return xml;
}

QByteArray lyricsSearchXml(int count, int first)
{
    QString xml = QStringLiteral("<results>");
    // For count 2 and first 3 the numbers are 3 and 4; a count of 0 or less gives just
    // <results></results>.
    for (int number = first; number < first + count; ++number)
        xml += QStringLiteral("<result><artist>Artist %1</artist><album>Album %1</album>"
                              "<title>Song %1</title></result>")
                   .arg(number);
    return (xml + QStringLiteral("</results>")).toUtf8();
}

} // namespace Orvik::Test
