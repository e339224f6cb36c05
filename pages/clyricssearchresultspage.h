#ifndef ORVIK_CLYRICSSEARCHRESULTSPAGE_H
#define ORVIK_CLYRICSSEARCHRESULTSPAGE_H

#include "pages/cpage.h"

#include <QModelIndex>

namespace Orvik {

class CLyricsSearchListView;

// One lyrics search: a page of found songs and a "Fetch More" button that brings the next page
// in its place. A tapped song opens its lyric.
class CLyricsSearchResultsPage : public CPage
{
    Q_OBJECT

public:
    // The number of songs asked for at a time.
    static constexpr int PAGE_SIZE = 20;

    explicit CLyricsSearchResultsPage(QWidget* parent = nullptr);

    QString title() const override;

    void searchByPhrase(const QString& phrase, int limit);
    void searchByArtistTitle(const QString& artist, const QString& title, int limit);

private slots:
    void itemClicked(const QModelIndex& index);
    void onBtnFetchMoreClick();

private:
    CLyricsSearchListView* m_pListView = nullptr;
};

} // namespace Orvik

#endif
