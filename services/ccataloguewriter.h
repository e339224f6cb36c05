#ifndef ORVIK_CCATALOGUEWRITER_H
#define ORVIK_CCATALOGUEWRITER_H

#include "services/ccatalogue.h"
#include "services/cgazetteer.h"
#include "services/csqlconnection.h"

#include <QString>

namespace Orvik {

// Stores a catalogue into a new database: the schema, every song with its lyric lines and
// videos, the tables, the places of the gazetteer, the written plays with the demo listeners
// and their spatial index, and the phrase index over the lyric lines. Tables are STRICT, so a cell
// that should be a number and is not fails the whole write.
class CCatalogueWriter
{
public:
    explicit CCatalogueWriter(CSqlConnection* pConnection);

    // A lyric line's id tells its song: song id x MAX_LINES + the line's position, so that the
    // phrase index gives a line's song without a look-up.
    static constexpr int MAX_LINES = 1000;
    static qint64 songOfLine(qint64 lineId) { return lineId / MAX_LINES; }

    // songs replace the catalogue's own songs (the synthetic catalogue) in the lyrics calls; the
    // demo listeners play the catalogue's own.
    bool write(const CCatalogue& catalogue, const QList<CCatalogueSong>& songs,
               const QList<CGazetteer::Place>& places);
    const QString& error() const { return m_error; }

private:
    bool writeSong(const CCatalogueSong& song, qint64 songId);
    bool writeLines(const CCatalogueSong& song, qint64 songId, const QString& songElements);
    bool writeVideos(const CCatalogueSong& song, qint64 songId);
    bool writeTables(const CCatalogue& catalogue);
    bool writePlaces(QList<CGazetteer::Place> places);
    bool writePlays(const QList<QStringList>& plays);
    bool writePlayPoint(qint64 id, double latitude, double longitude);
    bool writeRows(const char* table, const char* sql, const QList<QStringList>& rows,
                   const QList<int>& keyColumns);
    bool run(CSqlStatement& statement, const QString& what);
    bool exec(const char* sql);

    CSqlConnection* m_pConnection;
    QString m_error;
};

} // namespace Orvik

#endif
