/*
 * Builds the lyrics search form: artist and title fields with their button, a phrase field with
 * its own button, and spacers in a grid inside a vertically scrolling area. Each button, through
 * SearchForm::connectSearch, opens a CLyricsSearchResultsPage and starts the matching search,
 * asking for PAGE_SIZE songs. Empty input opens nothing.
 */
#include "pages/clyricssearchpage.h"

#include "core/checkptr.h"
#include "pages/clyricssearchresultspage.h"
#include "pages/searchform.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Orvik {

using namespace SearchForm;

namespace {

const int FORM_SPACING = 8;
const int TOP_SPACER_HEIGHT = 6;
const int SECTION_SPACER_HEIGHT = 10;
const int BOTTOM_SPACER_HEIGHT = 30;

// Grid row numbers from top to bottom, 0 to 7. Their order sets the layout, so a new row goes in
// the list, not after it.
enum Row
{
    TOP_SPACER_ROW,
    ARTIST_ROW,
    TITLE_ROW,
    SEARCH_ROW,
    SECTION_SPACER_ROW,
    PHRASE_ROW,
    PHRASE_SEARCH_ROW,
    BOTTOM_SPACER_ROW
};

} // namespace

CLyricsSearchPage::CLyricsSearchPage(QWidget* parent)
    : CPage(parent)
{
    // With no page layout, no form is built.
    if (pageLayout())
        createForm();
}

QString CLyricsSearchPage::title() const
{
    return tr("Search in Melodara");
}

// Two sections, artist and title above, the phrase below, each with its button centred under
// its fields; the form scrolls vertically only.
bool CLyricsSearchPage::createForm()
{
    QGridLayout* pGrid = newGrid(this, FORM_SPACING);
    // Each step stops the form at the first failure, leaving only the rows added so far.
    if (!pGrid || !addSpacer(pGrid, TOP_SPACER_ROW, LEFT_COLUMN, TOP_SPACER_HEIGHT))
        return false;
    CMDPushButton* pSearch = addArtistAndTitle(pGrid, ARTIST_ROW, tr("Search for Artist and/or Title"),
                                               this, &m_pArtistEdit, &m_pTitleEdit);
    if (!pSearch)
        return false;
    // The artist and title edits are passed along with the button so that SearchForm can tie them
    // to the same search.
    connectSearch(this, &CLyricsSearchPage::onBtnSearchClick, pSearch,
                  {m_pArtistEdit, m_pTitleEdit});
    if (!addSpacer(pGrid, SECTION_SPACER_ROW, LEFT_COLUMN, SECTION_SPACER_HEIGHT))
        return false;
    m_pPhraseEdit = addField(pGrid, PHRASE_ROW, tr("Phrase:"), this);
    if (!m_pPhraseEdit)
        return false;
    CMDPushButton* pSearchPhrase = addButton(pGrid, PHRASE_SEARCH_ROW, tr("Search for phrase"), this);
    if (!pSearchPhrase)
        return false;
    connectSearch(this, &CLyricsSearchPage::onBtnSearchByPhraseClick, pSearchPhrase,
                  {m_pPhraseEdit});
    // The bottom spacer sits in the right column, unlike the two above.
    if (!addSpacer(pGrid, BOTTOM_SPACER_ROW, RIGHT_COLUMN, BOTTOM_SPACER_HEIGHT))
        return false;
    // The grid's parent is the form widget built by newGrid; it is moved into the scroll area.
    return addScrollArea(pGrid->parentWidget());
}

bool CLyricsSearchPage::addScrollArea(QWidget* pForm)
{
    auto* pScrollArea = new QScrollArea();
    MD_CHECK_PTR(pScrollArea);
    if (!pScrollArea)
        return false;
    pScrollArea->setFrameStyle(QFrame::NoFrame);
    pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pScrollArea->setAlignment(Qt::AlignHCenter);
    pScrollArea->setWidget(pForm);
    // A resizable widget stretches the form to the area's width, so with the horizontal bar off
    // the form scrolls only vertically.
    pScrollArea->setWidgetResizable(true);
    // Kinetic finger scrolling, where the platform offers it.
    pScrollArea->setProperty("FingerScrollable", true);
    pScrollArea->setProperty("FingerScrollBars", true);
    // The constructor has already checked pageLayout.
    pageLayout()->addWidget(pScrollArea);
    return true;
}

void CLyricsSearchPage::onBtnSearchClick()
{
    QString artist;
    QString title;
    // On a false result nothing is opened.
    if (!readArtistAndTitle(this, m_pArtistEdit, m_pTitleEdit, &artist, &title))
        return;
    openResults<CLyricsSearchResultsPage>(this, [&](CLyricsSearchResultsPage* pResults) {
        // The first request asks for PAGE_SIZE (20) songs; "Fetch More" on the results page asks
        // for the next 20.
        pResults->searchByArtistTitle(artist, title, CLyricsSearchResultsPage::PAGE_SIZE);
    });
}

void CLyricsSearchPage::onBtnSearchByPhraseClick()
{
    if (!m_pPhraseEdit)
        return;
    const QString phrase = m_pPhraseEdit->text();
    // The phrase is not trimmed, so spaces alone still start a search.
    if (phrase.isEmpty()) {
        showNotice(this, tr("Please enter phrase"));
        return;
    }
    openResults<CLyricsSearchResultsPage>(this, [&](CLyricsSearchResultsPage* pResults) {
        pResults->searchByPhrase(phrase, CLyricsSearchResultsPage::PAGE_SIZE);
    });
}

} // namespace Orvik
