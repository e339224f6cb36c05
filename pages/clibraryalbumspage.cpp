/*
 * Lists library albums, either all of them or one artist's, through a list model made by the
 * private constructor. Both public constructors delegate to it and then fill the model for their
 * own case. A tap opens the tapped album's songs page.
 */
#include "pages/clibraryalbumspage.h"

#include "modelview/clibraryalbumslistmodel.h"
#include "pages/clibrarysongspage.h"
#include "pages/librarylist.h"
#include "protocol/capitalizewords.h"

namespace Orvik {

CLibraryAlbumsPage::CLibraryAlbumsPage(QWidget* parent)
    : CLibraryAlbumsPage(tr("Albums"), parent)
{
    if (m_pModel)
        m_pModel->loadAllAlbums();
}

CLibraryAlbumsPage::CLibraryAlbumsPage(const CArtist& artist, QWidget* parent)
    : CLibraryAlbumsPage(tr("Albums of ") + capitalizeWords(artist.name()), parent)
{
    // Kept so that a tap narrows the album's songs to this artist.
    m_artist = artist;
    // The model is null when the list could not be made; the page then stays empty.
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

// An album of the whole library is chosen by its name alone, whoever its artists; an artist's
// album holds that artist's songs only.
void CLibraryAlbumsPage::itemClicked(const QModelIndex& index)
{
    // With an artist the songs page gets both the album and the artist; without one, the album
    // only.
    CPage* pPage = m_artist ? createRecordPage<CLibrarySongsPage, CAlbum>(index, this, *m_artist)
                            : createRecordPage<CLibrarySongsPage, CAlbum>(index, this);
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik
