#ifndef ORVIK_CRADIOGENRESLISTVIEW_H
#define ORVIK_CRADIOGENRESLISTVIEW_H

#include "ui/cmdlistview.h"

namespace Orvik {

class CRadioGenresListModel;

// The radio genre names, busy while they are fetched; "No Genres Found" when none came.
class CRadioGenresListView : public CMDListView
{
    Q_OBJECT

public:
    explicit CRadioGenresListView(QWidget* parent = nullptr);

    void fetchAllGenres();
    void fetchTopGenres();

private slots:
    void onFetchingStarted();
    void onFetchingComplete();

private:
    CRadioGenresListModel* m_pModel = nullptr;
};

} // namespace Orvik

#endif
