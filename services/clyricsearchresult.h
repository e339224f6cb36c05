#ifndef ORVIK_CLYRICSEARCHRESULT_H
#define ORVIK_CLYRICSEARCHRESULT_H

#include <QString>
#include <QtGlobal>

namespace Orvik {

struct CCatalogueSong;

// One `result` of the lyrics searches: the song's artist, album, title and songId, then the line
// found (full_line, lyricGroupId, lyricLineId, weight). The XML writer spends a few times more
// on a result's elements than the database on finding it, so the result at each line is written
// once, when the catalogue is stored, and the phrase search puts it in as it stands.
class CLyricSearchResult
{
public:
    // The elements that depend only on the song, written and escaped by QXmlStreamWriter.
    static QString songElements(const CCatalogueSong& song, qint64 songId);

    // The whole result at a line of the song whose elements songElements() gave, written the
    // same way. A song without lines is found at an empty line with id 0.
    static QString result(const QString& songElements, const QString& line, qint64 songId,
                          qint64 lineId);
};

} // namespace Orvik

#endif
