#ifndef ORVIK_CLYRICSEARCHRESULT_H
#define ORVIK_CLYRICSEARCHRESULT_H

#include <QString>
#include <QtGlobal>

namespace Orvik {

struct CCatalogueSong;
class CXmlAnswer;

// One `result` of the lyrics searches: the song's artist, album, title and songId, then the line
// found (full_line, lyricGroupId, lyricLineId, weight). The XML writer spends a few times more
// on a result's elements than the database on finding it, so the song's own elements are
// written once, when the catalogue is stored, and each answer puts them in as they stand.
class CLyricSearchResult
{
public:
    // The elements that depend only on the song, written and escaped by QXmlStreamWriter.
    static QString songElements(const CCatalogueSong& song, qint64 songId);

    // A result from the song's elements (as songElements() gave them) and its line's; a song
    // without lines has an empty line with id 0.
    static void write(CXmlAnswer& answer, const QString& songElements, qint64 songId,
                      const QString& line, qint64 lineId);
};

} // namespace Orvik

#endif
