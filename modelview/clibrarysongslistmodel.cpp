/*
 * Fills the song list from the media storage with one of four queries, each handed to the base
 * load(). That base load() empties the list first and leaves it empty when the read fails. Titled
 * songs are shown capitalized.
 */
#include "modelview/clibrarysongslistmodel.h"

#include "library/csongaddress.h"
#include "protocol/capitalizewords.h"

namespace Orvik {

CLibrarySongsListModel::CLibrarySongsListModel(QObject* parent)
    : CLibraryMediaListModel<CSong>(true, parent)
{
}

void CLibrarySongsListModel::loadAllSongs()
{
    load([](CMediaStorage& storage, QList<CSong>& songs) {
        // ALL_ROWS (-1) together with FIRST_ROW (0) requests every record from the start.
        return storage.retrieveSongs(songs, ALL_ROWS, FIRST_ROW);
    });
}

void CLibrarySongsListModel::loadAlbumSongs(const QString& albumName)
{
    load([&albumName](CMediaStorage& storage, QList<CSong>& songs) {
        return storage.retrieveSongsByAlbum(songs, albumName, ALL_ROWS, FIRST_ROW);
    });
}

void CLibrarySongsListModel::loadArtistAlbumSongs(const QString& artistName,
                                                  const QString& albumName)
{
    // Both names must match. The references stay valid because load() runs the lambda before
    // returning.
    load([&artistName, &albumName](CMediaStorage& storage, QList<CSong>& songs) {
        return storage.retrieveSongsByArtistAndAlbum(songs, artistName, albumName, ALL_ROWS,
                                                     FIRST_ROW);
    });
}

void CLibrarySongsListModel::loadArtistSongs(const QString& artistName)
{
    load([&artistName](CMediaStorage& storage, QList<CSong>& songs) {
        return storage.retrieveSongsByArtist(songs, artistName, ALL_ROWS, FIRST_ROW);
    });
}

QString CLibrarySongsListModel::rowText(const CSong& item) const
{
    if (!item.name().isEmpty())
        return capitalizeWords(item.name());
    return tr("No Meta Data, file name: ") + CSongAddress::displayFileName(item.uri());
}

} // namespace Orvik
