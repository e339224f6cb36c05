#ifndef ORVIK_CLOCATIONSSEARCHPAGE_H
#define ORVIK_CLOCATIONSSEARCHPAGE_H

#include "pages/cpage.h"

class QModelIndex;

namespace Orvik {

class CLocationsSearchListView;
class CMDLineEdit;

// "Find location...": searches places by name and opens the map at the tapped one.
class CLocationsSearchPage : public CPage
{
    Q_OBJECT

public:
    explicit CLocationsSearchPage(QWidget* parent);

    QString title() const override;

private slots:
    void onBtnSearchClick();
    void itemClicked(const QModelIndex& index);

private:
    CMDLineEdit* m_pLocationEdit = nullptr;
    CLocationsSearchListView* m_pListView = nullptr;
};

} // namespace Orvik

#endif
