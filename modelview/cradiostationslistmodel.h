#ifndef ORVIK_CRADIOSTATIONSLISTMODEL_H
#define ORVIK_CRADIOSTATIONSLISTMODEL_H

#include "modelview/cabstractlistmodel.h"
#include "protocol/cradiostationheader.h"
#include "protocol/csearchshoutcastradiostationshttprequest.h"

namespace Orvik {

// Stations of the radio directory, each answer taken whole.
class CRadioStationsListModel : public CAbstractListModel<CRadioStationHeader>
{
    Q_OBJECT

public:
    explicit CRadioStationsListModel(QObject* parent = nullptr);

    // The most popular stations.
    void fetchTopStations();
    void fetchGenreStations(const QString& genre);
    // The stations matching a text.
    void searchStations(const QString& text);

protected:
    QString rowText(const CRadioStationHeader& item) const override;

private slots:
    void requestStateChanged();

private:
    CSearchShoutcastRadioStationsHttpRequest m_request;
};

} // namespace Orvik

#endif
