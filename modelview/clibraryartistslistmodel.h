/*
 * Declares the artist list model: one loader for all artists and the row text that the base model
 * returns for Qt::DisplayRole.
 */
#ifndef ORVIK_CLIBRARYARTISTSLISTMODEL_H
#define ORVIK_CLIBRARYARTISTSLISTMODEL_H

#include "library/cartist.h"
#include "modelview/clibrarymedialistmodel.h"

namespace Orvik {

// The artists of the media library.
class CLibraryArtistsListModel : public CLibraryMediaListModel<CArtist>
{
public:
    explicit CLibraryArtistsListModel(QObject* parent = nullptr);

    void loadAllArtists();

protected:
    QString rowText(const CArtist& item) const override;
};

} // namespace Orvik

#endif
