#ifndef ORVIK_CVIDEOSEARCHRESULTSPAGE_H
#define ORVIK_CVIDEOSEARCHRESULTSPAGE_H

#include "pages/cpage.h"

#include <QModelIndex>

namespace Orvik {

class CVideoSearchListView;

// The videos found for one search. A tapped video sends the whole list to the player as a play
// list, starting at that video; each entry carries the song searched for as its artist and title.
class CVideoSearchResultsPage : public CPage
{
    Q_OBJECT

public:
    // The most videos a search asks for.
    static constexpr int MAX_VIDEOS = 20;

    explicit CVideoSearchResultsPage(QWidget* parent = nullptr);

    QString title() const override;

    void search(const QString& artist, const QString& title, int count);

private slots:
    void itemClicked(const QModelIndex& index);

private:
    CVideoSearchListView* m_pListView = nullptr;
};

} // namespace Orvik

#endif
