/*
 * Lists every artist of the library and, on a tap, opens that artist's albums page through
 * showPage.
 */
#include "pages/clibraryartistspage.h"

#include "modelview/clibraryartistslistmodel.h"
#include "pages/clibraryalbumspage.h"
#include "pages/librarylist.h"

namespace Orvik {

CLibraryArtistsPage::CLibraryArtistsPage(QWidget* parent)
    : CPage(parent)
{
    auto* pModel = createLibraryList<CLibraryArtistsListModel>(
        this, pageLayout(), tr("No artists found"), &CLibraryArtistsPage::itemClicked);
    if (pModel)
        pModel->loadAllArtists();
}

QString CLibraryArtistsPage::title() const
{
    return tr("Artists");
}

void CLibraryArtistsPage::itemClicked(const QModelIndex& index)
{
    // When no page could be made for the index, nothing is shown.
    if (CPage* pPage = createRecordPage<CLibraryAlbumsPage, CArtist>(index, this))
        emit showPage(pPage);
}

} // namespace Orvik
