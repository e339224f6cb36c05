#ifndef ORVIK_CLYRICSSEARCHLISTMODEL_H
#define ORVIK_CLYRICSSEARCHLISTMODEL_H

#include "modelview/cabstractlistmodel.h"
#include "protocol/clyricheader.h"
#include "protocol/csearchlyricshttprequest.h"

namespace Orvik {

// The results of a lyrics search, one page on view at a time: each page that arrives replaces the
// one before, and a page shorter than asked for is the last. An empty page after the first
// replaces nothing: it only tells that the page on view was the last.
class CLyricsSearchListModel : public CAbstractListModel<CLyricHeader>
{
    Q_OBJECT

public:
    explicit CLyricsSearchListModel(QObject* parent = nullptr);

    // Each starts a new search at its first page of at most limit results.
    void searchByPhrase(const QString& phrase, int limit);
    void searchByArtistTitle(const QString& artist, const QString& title, int limit);
    // Asks for the page after the one on view; does nothing while a page is loading or once the
    // last page has arrived.
    void fetchNextPage(int limit);

protected:
    QString rowText(const CLyricHeader& item) const override;

private slots:
    void requestStateChanged();

private:
    void startSearch(int limit);
    bool isEmptyLaterPage() const;
    void countPage(int resultCount);

    static constexpr int NO_PAGE = -1;

    CSearchLyricsHttpRequest m_request;
    int m_page = NO_PAGE;  // the number of the page on view, counted from 0
    bool m_allFetched = false;
    int m_limit = 0;  // the page size of the last page asked for
};

} // namespace Orvik

#endif
