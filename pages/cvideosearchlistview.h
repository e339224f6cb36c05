#ifndef ORVIK_CVIDEOSEARCHLISTVIEW_H
#define ORVIK_CVIDEOSEARCHLISTVIEW_H

#include "ui/cmdlistview.h"

namespace Orvik {

// The videos found for a song, each with its thumbnail, view count and rating, with the busy
// indicator while the search runs.
class CVideoSearchListView : public CMDListView
{
    Q_OBJECT

public:
    explicit CVideoSearchListView(QWidget* parent = nullptr);

    void search(const QString& artist, const QString& title, int count);

private slots:
    void onFetchingStarted();
    void onFetchingComplete();
};

} // namespace Orvik

#endif
