/*
 * Fills the album list from the media storage through the base load(), with either all albums or
 * one artist's, and capitalizes the names for display.
 */
#include "modelview/clibraryalbumslistmodel.h"

#include "protocol/capitalizewords.h"

namespace Orvik {

CLibraryAlbumsListModel::CLibraryAlbumsListModel(QObject* parent)
    : CLibraryMediaListModel<CAlbum>(true, parent)
{
}

void CLibraryAlbumsListModel::loadAllAlbums()
{
    load([](CMediaStorage& storage, QList<CAlbum>& albums) {
        return storage.retrieveAlbums(albums, ALL_ROWS, FIRST_ROW);
    });
}

void CLibraryAlbumsListModel::loadArtistAlbums(const QString& artistName)
{
    // The name is captured by reference, which holds because load() calls the lambda before it
    // returns.
    load([&artistName](CMediaStorage& storage, QList<CAlbum>& albums) {
        return storage.retrieveAlbumsByArtist(albums, artistName, ALL_ROWS, FIRST_ROW);
    });
}

QString CLibraryAlbumsListModel::rowText(const CAlbum& item) const
{
    return item.name().isEmpty() ? tr("Unknown Album") : capitalizeWords(item.name());
}

} // namespace Orvik
