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
        writer.writeStartElement(QStringLiteral("line"));
        writer.writeAttribute(QStringLiteral("timing"), QString::number(line.timing));
        writer.writeCharacters(line.text);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

} // namespace Orvik::Test
