#ifndef ORVIK_CRADIOSTATIONSLISTPAGE_H
#define ORVIK_CRADIOSTATIONSLISTPAGE_H

#include "pages/cpage.h"

class QModelIndex;

namespace Orvik {

class CMDLineEdit;
class CRadioStationsListView;

// A list of radio stations, optionally under a search row; a tapped station plays, with the
// whole list as the play list.
class CRadioStationsListPage : public CPage
{
    Q_OBJECT

public:
    explicit CRadioStationsListPage(bool withSearchRow, QWidget* parent = nullptr);

    QString title() const override;
    QPixmap titleIcon() const override;

    void fetchTopStations();
    void fetchGenreStations(const QString& genre);

private slots:
    void onBtnSearchClick();
    void itemClicked(const QModelIndex& index);

private:
    bool addSearchRow();

    CMDLineEdit* m_pSearchText = nullptr;
    CRadioStationsListView* m_pView = nullptr;
};

} // namespace Orvik

#endif
