#ifndef ORVIK_CLIBRARYSONGSPAGE_H
#define ORVIK_CLIBRARYSONGSPAGE_H

#include "library/calbum.h"
#include "library/cartist.h"
#include "pages/cpage.h"

#include <QModelIndex>

namespace Orvik {

class CLibrarySongsListModel;

// The songs of the media library, all of them, those of one album or those of one artist on one
// album. A tap plays the tapped song with every song of the list as the play list.
class CLibrarySongsPage : public CPage
{
    Q_OBJECT

public:
    explicit CLibrarySongsPage(QWidget* parent = nullptr);
    CLibrarySongsPage(const CAlbum& album, QWidget* parent = nullptr);
    // The songs of one artist on the album.
    CLibrarySongsPage(const CArtist& artist, const CAlbum& album, QWidget* parent = nullptr);

    QString title() const override;

private slots:
    void itemClicked(const QModelIndex& index);

private:
    CLibrarySongsPage(const QString& title, QWidget* parent);
    static QString albumTitle(const CAlbum& album);

    CLibrarySongsListModel* m_pModel = nullptr;
    QString m_title;
};

} // namespace Orvik

#endif
