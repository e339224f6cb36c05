/*
 * Loads the catalogue folder: the songs file through CCatalogueReader, then four tables through
 * CTableReader, each with the column count its enum gives. The first file that fails stops the
 * load and leaves its reader's error in m_error; tables after it are not read.
 */
#include "services/ccatalogue.h"

#include "services/ccataloguereader.h"
#include "services/ctablereader.h"
#include "services/textkeys.h"

namespace Orvik {

bool CCatalogue::load(const QString& folder)
{
    CCatalogueReader reader;
    if (!reader.read(folder + QStringLiteral("/songs.txt"))) {
        m_error = reader.error();
        return false;
    }
    songs = reader.songs();
    return loadTable(folder + QStringLiteral("/adverts.txt"), ADVERT_COLUMNS, &adverts)
           && loadTable(folder + QStringLiteral("/plays.txt"), PLAY_COLUMNS, &plays)
           && loadTable(folder + QStringLiteral("/genres.txt"), GENRE_COLUMNS, &genres)
           && loadTable(folder + QStringLiteral("/stations.txt"), STATION_COLUMNS, &stations);
}

QList<int> CCatalogue::songsOfGenre(const QString& genre) const
{
    // Both sides go through matchKey, so names that matchKey folds together count as one genre; no
    // fitting song gives an empty list.
    const QString key = matchKey(genre);
    QList<int> fitting;
    for (int index = 0; index < songs.size(); ++index) {
        if (matchKey(songs[index].genre) == key)
            fitting.append(index);
    }
    return fitting;
}

bool CCatalogue::loadTable(const QString& path, int columns, QList<QStringList>* pRows)
{
    CTableReader reader(columns);
    if (!reader.read(path)) {
        m_error = reader.error();
        return false;
    }
    *pRows = reader.rows();
    return true;
}

} // namespace Orvik
