#ifndef ORVIK_CCOMMUNITYMENUPAGE_H
#define ORVIK_CCOMMUNITYMENUPAGE_H

#include "pages/cpage.h"

class QListWidget;
class QListWidgetItem;

namespace Orvik {

// The community tab's first page: the lyrics search and the music maps.
class CCommunityMenuPage : public CPage
{
    Q_OBJECT

public:
    explicit CCommunityMenuPage(QWidget* parent);

    QString title() const override;

private slots:
    void itemClicked(QListWidgetItem* pItem);

private:
    enum Row
    {
        ROW_LYRICS_SEARCH,
        ROW_MUSIC_MAPS
    };

    QListWidget* m_pList = nullptr;
};

} // namespace Orvik

#endif
