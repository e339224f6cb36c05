/*
 * Lists library songs (all of them, one album's, or one artist's on one album) through a list
 * model built by the private constructor. On a tap it hands the whole list to the media player as
 * a play list that starts at the tapped song.
 */
#include "pages/clibrarysongspage.h"

#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "modelview/clibrarysongslistmodel.h"
#include "pages/librarylist.h"
#include "protocol/capitalizewords.h"

namespace Orvik {

namespace {

// The stored texts as they are: a song without a title enters the play list without one.
CMediaInfo mediaInfo(const CSong& song)
{
    CMediaInfo item;
    item.setAlbum(song.album().name());
    item.setArtist(song.artist().name());
    item.setTitle(song.name());
    item.setUrl(song.uri());
    return item;
}

} // namespace

CLibrarySongsPage::CLibrarySongsPage(QWidget* parent)
    : CLibrarySongsPage(tr("Songs"), parent)
{
    if (m_pModel)
        m_pModel->loadAllSongs();
}

CLibrarySongsPage::CLibrarySongsPage(const CAlbum& album, QWidget* parent)
    : CLibrarySongsPage(albumTitle(album), parent)
{
    if (m_pModel)
        m_pModel->loadAlbumSongs(album.name());
}

CLibrarySongsPage::CLibrarySongsPage(const CArtist& artist, const CAlbum& album, QWidget* parent)
    : CLibrarySongsPage(albumTitle(album), parent)
{
    if (m_pModel)
        m_pModel->loadArtistAlbumSongs(artist.name(), album.name());
}

// Static, so the delegating constructors can build the title before the page exists.
QString CLibrarySongsPage::albumTitle(const CAlbum& album)
{
    return tr("Songs of ") + capitalizeWords(album.name());
}

CLibrarySongsPage::CLibrarySongsPage(const QString& title, QWidget* parent)
    : CPage(parent)
    , m_title(title)
{
    m_pModel = createLibraryList<CLibrarySongsListModel>(
        this, pageLayout(), tr("No songs found"), &CLibrarySongsPage::itemClicked);
}

QString CLibrarySongsPage::title() const
{
    return m_title;
}

void CLibrarySongsPage::itemClicked(const QModelIndex& index)
{
    if (!m_pModel || !index.isValid())
        return;
    QList<CMediaInfo> items;
    // Every song goes in, in model order, so index.row() is the tapped song's place in the play
    // list: the third of ten songs starts a ten-song list at position 2.
    for (const CSong& song : m_pModel->getItems())
        items.append(mediaInfo(song));
    // The player is reached through its address on the URL dispatcher, with the play list as the
    // payload.
    CUrlDispatcher::getInstance()->dispatch(QStringLiteral("mediaplayer://playaudio"),
                                            QVariant::fromValue(CPlayList(items, index.row())));
}

} // namespace Orvik
