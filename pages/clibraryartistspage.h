#ifndef ORVIK_CLIBRARYARTISTSPAGE_H
#define ORVIK_CLIBRARYARTISTSPAGE_H

#include "pages/cpage.h"

#include <QModelIndex>

namespace Orvik {

// Every artist of the media library; a tap opens the albums of that artist.
class CLibraryArtistsPage : public CPage
{
    Q_OBJECT

public:
    explicit CLibraryArtistsPage(QWidget* parent = nullptr);

    QString title() const override;

private slots:
    void itemClicked(const QModelIndex& index);
};

} // namespace Orvik

#endif
