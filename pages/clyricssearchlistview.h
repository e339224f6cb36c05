#ifndef ORVIK_CLYRICSSEARCHLISTVIEW_H
#define ORVIK_CLYRICSSEARCHLISTVIEW_H

#include "ui/cmdlistview.h"

namespace Orvik {

// The songs found by one lyrics search, a page at a time, with the busy indicator while a page
// is on its way.
class CLyricsSearchListView : public CMDListView
{
    Q_OBJECT

public:
    explicit CLyricsSearchListView(QWidget* parent = nullptr);

    void fetchNextPage(int limit);
    void searchByPhrase(const QString& phrase, int limit);
    void searchByArtistTitle(const QString& artist, const QString& title, int limit);

private slots:
    void onFetchingStarted();
    void onFetchingComplete();
};

} // namespace Orvik

#endif
