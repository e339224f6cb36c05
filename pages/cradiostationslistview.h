#ifndef ORVIK_CRADIOSTATIONSLISTVIEW_H
#define ORVIK_CRADIOSTATIONSLISTVIEW_H

#include "protocol/cradiostationheader.h"
#include "ui/cmdlistview.h"

#include <QList>

namespace Orvik {

class CRadioStationsListModel;

// Radio stations with their current song, listeners and bit rate, busy while they are fetched.
class CRadioStationsListView : public CMDListView
{
    Q_OBJECT

public:
    explicit CRadioStationsListView(QWidget* parent = nullptr);

    void fetchTopStations();
    void fetchGenreStations(const QString& genre);
    void searchStations(const QString& text);

    // The stations listed, in row order.
    QList<CRadioStationHeader> stations() const;

private slots:
    void onFetchingStarted();
    void onFetchingComplete();

private:
    CRadioStationsListModel* m_pModel = nullptr;
};

} // namespace Orvik

#endif
