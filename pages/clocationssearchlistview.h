#ifndef ORVIK_CLOCATIONSSEARCHLISTVIEW_H
#define ORVIK_CLOCATIONSSEARCHLISTVIEW_H

#include "ui/cmdlistview.h"

namespace Orvik {

// The places found for a typed name; busy while a search runs.
class CLocationsSearchListView : public CMDListView
{
    Q_OBJECT

public:
    explicit CLocationsSearchListView(QWidget* parent);

    void search(const QString& location);

private slots:
    void onFetchingStarted();
    void onFetchingComplete();
};

} // namespace Orvik

#endif
