/*
 * The video search form: a grid with spacers, artist and title fields, a centred Search button and
 * a badge picture. The button, or Return in either field, reads both fields. When at least one
 * field has text, a results page opens and starts a search for up to MAX_VIDEOS videos.
 */
#include "pages/cvideosearchpage.h"

#include "core/checkptr.h"
#include "pages/cvideosearchresultspage.h"
#include "pages/searchform.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace Orvik {

using namespace SearchForm;

namespace {

const int FORM_SPACING = 10;
const int TOP_SPACER_HEIGHT = 10;
const int BADGE_SPACER_HEIGHT = 20;
const int SIDE_SPACER_HEIGHT = 10;
const char BADGE[] = ":/res_app/img/badge_youtube_white.png";

// Grid rows from top to bottom. addArtistAndTitle fills three rows from ARTIST_ROW (artist 1,
// title 2, button 3), so SEARCH_ROW must stay two below ARTIST_ROW.
enum Row
{
    TOP_ROW,
    ARTIST_ROW,
    TITLE_ROW,
    SEARCH_ROW,
    BADGE_SPACER_ROW,
    BADGE_ROW
};

} // namespace

CVideoSearchPage::CVideoSearchPage(QWidget* parent)
    : CPage(parent)
{
    if (pageLayout())
        createForm();
}

QString CVideoSearchPage::title() const
{
    return tr("Search in YouTube");
}

// The fields with the Search button centred under them, and the video service's badge at the
// lower right.
bool CVideoSearchPage::createForm()
{
    QGridLayout* pGrid = newGrid(this, FORM_SPACING);
    if (!pGrid || !addSpacer(pGrid, TOP_ROW, LEFT_COLUMN, TOP_SPACER_HEIGHT))
        return false;
    CMDPushButton* pSearch =
        addArtistAndTitle(pGrid, ARTIST_ROW, tr("Search"), this, &m_pArtistEdit, &m_pTitleEdit);
    if (!pSearch)
        return false;
    connectSearch(this, &CVideoSearchPage::onBtnSearchClick, pSearch,
                  {m_pArtistEdit, m_pTitleEdit});
    if (!addSpacer(pGrid, BADGE_SPACER_ROW, LEFT_COLUMN, BADGE_SPACER_HEIGHT))
        return false;
    auto* pBadge = new CMDLabel(this);
    MD_CHECK_PTR(pBadge);
    if (!pBadge)
        return false;
    pBadge->setPixmap(QPixmap(QString::fromLatin1(BADGE)));
    pBadge->setAlignment(Qt::AlignCenter);
    pGrid->addWidget(pBadge, BADGE_ROW, FIELD_COLUMN, Qt::AlignRight | Qt::AlignBottom);
    // A blank in the right column of the top row matches the left one, so the fields sit between
    // two 50-pixel sides.
    if (!addSpacer(pGrid, TOP_ROW, RIGHT_COLUMN, SIDE_SPACER_HEIGHT))
        return false;
    // The grid's own widget, made by newGrid, is what goes into the page layout.
    pageLayout()->addWidget(pGrid->parentWidget());
    return true;
}

void CVideoSearchPage::onBtnSearchClick()
{
    QString artist;
    QString title;
    if (!readArtistAndTitle(this, m_pArtistEdit, m_pTitleEdit, &artist, &title))
        return;
    // The lambda holds artist and title by reference; this works only because openResults calls it
    // at once, before this method returns.
    openResults<CVideoSearchResultsPage>(this, [&](CVideoSearchResultsPage* pResults) {
        pResults->search(artist, title, CVideoSearchResultsPage::MAX_VIDEOS);
    });
}

} // namespace Orvik
