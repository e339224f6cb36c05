#ifndef ORVIK_CRADIOGENRESLISTMODEL_H
#define ORVIK_CRADIOGENRESLISTMODEL_H

#include "modelview/cabstractlistmodel.h"
#include "protocol/csearchshoutcastradiogenrehttprequest.h"

namespace Orvik {

// Radio genre names, each answer taken whole.
class CRadioGenresListModel : public CAbstractListModel<QString>
{
    Q_OBJECT

public:
    explicit CRadioGenresListModel(QObject* parent = nullptr);

    // Every genre of the radio directory.
    void fetchAllGenres();
    // The top genres of the lyrics service.
    void fetchTopGenres();

protected:
    QString rowText(const QString& item) const override;

private slots:
    void requestStateChanged();

private:
    CSearchShoutcastRadioGenreHttpRequest m_request;
};

} // namespace Orvik

#endif
