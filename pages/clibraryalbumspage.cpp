#include "pages/clibraryalbumspage.h"

#include "modelview/clibraryalbumslistmodel.h"
#include "pages/clibrarysongspage.h"
#include "pages/librarylist.h"

namespace Orvik {

CLibraryAlbumsPage::CLibraryAlbumsPage(QWidget* parent)
    : CLibraryAlbumsPage(tr("Albums"), parent)
{
    if (m_pModel)
        m_pModel->loadAllAlbums();
}

CLibraryAlbumsPage::CLibraryAlbumsPage(const CArtist& artist, QWidget* parent)
    : CLibraryAlbumsPage(tr("Albums of ") + artist.name(), parent)
{
    if (m_pModel)
        m_pModel->loadArtistAlbums(artist.name());
}

CLibraryAlbumsPage::CLibraryAlbumsPage(const QString& title, QWidget* parent)
    : CPage(parent)
    , m_title(title)
{
    m_pModel = createLibraryList<CLibraryAlbumsListModel>(
        this, pageLayout(), tr("No albums found"), &CLibraryAlbumsPage::itemClicked);
}

QString CLibraryAlbumsPage::title() const
{
    return m_title;
}

// The songs of an album are chosen by its name alone, whoever their artist.
void CLibraryAlbumsPage::itemClicked(const QModelIndex& index)
{
    if (CPage* pPage = createRecordPage<CLibrarySongsPage, CAlbum>(index, this))
        emit showPage(pPage);
}

} // namespace Orvik
