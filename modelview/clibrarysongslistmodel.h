#ifndef ORVIK_CLIBRARYSONGSLISTMODEL_H
#define ORVIK_CLIBRARYSONGSLISTMODEL_H

#include "library/csong.h"
#include "modelview/clibrarymedialistmodel.h"

namespace Orvik {

// The songs of the media library: all of them, or those of one album, one artist or one
// artist's album.
class CLibrarySongsListModel : public CLibraryMediaListModel<CSong>
{
public:
    explicit CLibrarySongsListModel(QObject* parent = nullptr);

    void loadAllSongs();
    // An empty name selects the songs without an album (or artist).
    void loadAlbumSongs(const QString& albumName);
    // The songs of one artist on one album, not those of other artists on an album of that name.
    void loadArtistAlbumSongs(const QString& artistName, const QString& albumName);
    void loadArtistSongs(const QString& artistName);

protected:
    // A song without a title shows the name of its file.
    QString rowText(const CSong& item) const override;
};

} // namespace Orvik

#endif
