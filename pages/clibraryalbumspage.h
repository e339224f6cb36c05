#ifndef ORVIK_CLIBRARYALBUMSPAGE_H
#define ORVIK_CLIBRARYALBUMSPAGE_H

#include "library/cartist.h"
#include "pages/cpage.h"

#include <QModelIndex>

namespace Orvik {

class CLibraryAlbumsListModel;

// The albums of the media library, all of them or those of one artist; a tap opens the songs of
// that album.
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
};

} // namespace Orvik

#endif
