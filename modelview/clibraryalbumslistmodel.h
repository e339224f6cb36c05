#ifndef ORVIK_CLIBRARYALBUMSLISTMODEL_H
#define ORVIK_CLIBRARYALBUMSLISTMODEL_H

#include "library/calbum.h"
#include "modelview/clibrarymedialistmodel.h"

namespace Orvik {

// The albums of the media library: all of them, or those of one artist.
class CLibraryAlbumsListModel : public CLibraryMediaListModel<CAlbum>
{
public:
    explicit CLibraryAlbumsListModel(QObject* parent = nullptr);

    void loadAllAlbums();
    // An empty name selects the albums of the songs without an artist.
    void loadArtistAlbums(const QString& artistName);

protected:
    QString rowText(const CAlbum& item) const override;
};

} // namespace Orvik

#endif
