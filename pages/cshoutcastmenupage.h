#ifndef ORVIK_CSHOUTCASTMENUPAGE_H
#define ORVIK_CSHOUTCASTMENUPAGE_H

#include "pages/cpage.h"

class QListWidget;
class QListWidgetItem;

namespace Orvik {

// The SHOUTcast directory's menu: its help video, the most popular stations, the top and all
// genres, and the station search.
class CShoutcastMenuPage : public CPage
{
    Q_OBJECT

public:
    explicit CShoutcastMenuPage(QWidget* parent = nullptr);

    QString title() const override;
    QPixmap titleIcon() const override;

private slots:
    void itemClicked(QListWidgetItem* pItem);

private:
    enum Row
    {
        ROW_HELP_VIDEO,
        ROW_TOP_STATIONS,
        ROW_TOP_GENRES,
        ROW_ALL_GENRES,
        ROW_SEARCH_STATIONS
    };

    void playHelpVideo();
    void openTopStations();
    void openGenres(bool topGenres);
    void openStationSearch();

    QListWidget* m_pList = nullptr;
};

} // namespace Orvik

#endif
