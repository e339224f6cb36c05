#ifndef ORVIK_CLOCATIONSSEARCHLISTMODEL_H
#define ORVIK_CLOCATIONSSEARCHLISTMODEL_H

#include "modelview/cabstractlistmodel.h"
#include "protocol/clocationinfo.h"
#include "protocol/csearchlocationshttprequest.h"

namespace Orvik {

// The places found for a typed text, with their coordinates.
class CLocationsSearchListModel : public CAbstractListModel<CLocationInfo>
{
    Q_OBJECT

public:
    explicit CLocationsSearchListModel(QObject* parent = nullptr);

    // A search abandons the one running; only the answer to the last is shown.
    void search(const QString& location);

protected:
    QString rowText(const CLocationInfo& item) const override;

private slots:
    void requestStateChanged();

private:
    CSearchLocationsHttpRequest m_request;
};

} // namespace Orvik

#endif
