#include "services/clyricsearchresult.h"

#include "services/ccataloguesong.h"

#include <QXmlStreamWriter>

namespace Orvik {

namespace {

// Every hit is worth the same: results come in the order each search gives.
const QString HIT_WEIGHT = QStringLiteral("1");

} // namespace

QString CLyricSearchResult::songElements(const CCatalogueSong& song, qint64 songId)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeTextElement(QStringLiteral("artist"), song.artist);
    writer.writeTextElement(QStringLiteral("album"), song.album);
    writer.writeTextElement(QStringLiteral("title"), song.title);
    writer.writeTextElement(QStringLiteral("songId"), QString::number(songId));
    return xml;
}

QString CLyricSearchResult::result(const QString& songElements, const QString& line,
                                   qint64 songId, qint64 lineId)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("result"));
    // Characters, even none, close the start tag; the writer adds to the text at once, so the
    // song's elements can be added behind it.
    writer.writeCharacters(QString());
    xml += songElements;
    writer.writeTextElement(QStringLiteral("full_line"), line);
    writer.writeTextElement(QStringLiteral("lyricGroupId"), QString::number(songId));
    writer.writeTextElement(QStringLiteral("lyricLineId"), QString::number(lineId));
    writer.writeTextElement(QStringLiteral("weight"), HIT_WEIGHT);
    writer.writeEndElement();
    return xml;
}

} // namespace Orvik
