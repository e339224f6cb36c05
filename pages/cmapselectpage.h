#ifndef ORVIK_CMAPSELECTPAGE_H
#define ORVIK_CMAPSELECTPAGE_H

#include "pages/cpage.h"

class QListWidget;
class QListWidgetItem;

namespace Orvik {

// Where to look on the community map: near the user's own position, in one of seven cities, or
// at a place found by name.
class CMapSelectPage : public CPage
{
    Q_OBJECT

public:
    explicit CMapSelectPage(QWidget* parent);

    QString title() const override;

private slots:
    void itemClicked(QListWidgetItem* pItem);

private:
    void openPage(CPage* pPage);

    QListWidget* m_pList = nullptr;
};

} // namespace Orvik

#endif
