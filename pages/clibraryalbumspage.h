#ifndef ORVIK_CLIBRARYALBUMSPAGE_H
#define ORVIK_CLIBRARYALBUMSPAGE_H

#include "library/cartist.h"
#include "pages/cpage.h"

#include <QModelIndex>

#include <optional>

namespace Orvik {

class CLibraryAlbumsListModel;

// The albums of the media library, all of them or those of one artist; a tap opens the songs of
// that album (of that artist only, in an artist's list).
class CLibraryAlbumsPage : public CPage
{
    Q_OBJECT

public:
    explicit CLibraryAlbumsPage(QWidget* parent = nullptr);
    CLibraryAlbumsPage(const CArtist& artist, QWidget* parent = nullptr);

    QString title() const override;

private slots:
    void itemClicked(const QModelIndex& index);

private:
    CLibraryAlbumsPage(const QString& title, QWidget* parent);

    CLibraryAlbumsListModel* m_pModel = nullptr;
    QString m_title;
    std::optional<CArtist> m_artist;  // the artist whose albums these are
};

} // namespace Orvik

#endif
