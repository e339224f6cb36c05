/*
 * Reads every artist from the media storage in one call through the base load(), and shows each
 * name capitalized or, when empty, as "Unknown Artist".
 */
#include "modelview/clibraryartistslistmodel.h"

#include "protocol/capitalizewords.h"

namespace Orvik {

CLibraryArtistsListModel::CLibraryArtistsListModel(QObject* parent)
    : CLibraryMediaListModel<CArtist>(true, parent)
{
}

void CLibraryArtistsListModel::loadAllArtists()
{
    load([](CMediaStorage& storage, QList<CArtist>& artists) {
        return storage.retrieveArtists(artists, ALL_ROWS, FIRST_ROW);
    });
}

QString CLibraryArtistsListModel::rowText(const CArtist& item) const
{
    return item.name().isEmpty() ? tr("Unknown Artist") : capitalizeWords(item.name());
}

} // namespace Orvik
