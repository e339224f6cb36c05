#include "services/clyricsearchresult.h"

#include "services/ccataloguesong.h"
#include "services/cxmlanswer.h"

#include <QXmlStreamWriter>

namespace Orvik {

namespace {

// Every hit is worth the same: results come in the order each search gives.
constexpr qint64 HIT_WEIGHT = 1;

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

void CLyricSearchResult::write(CXmlAnswer& answer, const QString& songElements, qint64 songId,
                               const QString& line, qint64 lineId)
{
    answer.start(QStringLiteral("result"));
    answer.xml(songElements);
    answer.element(QStringLiteral("full_line"), line);
    answer.element(QStringLiteral("lyricGroupId"), songId);
    answer.element(QStringLiteral("lyricLineId"), lineId);
    answer.element(QStringLiteral("weight"), HIT_WEIGHT);
    answer.end();
}

} // namespace Orvik
