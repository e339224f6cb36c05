/*
 * Builds the shared parts of the search forms. newGrid makes a plain widget with its grid,
 * addSpacer, addField and addButton place items in its rows and columns, and addArtistAndTitle
 * combines them. addSearchRow instead lays out a label, a line edit and a button in one horizontal
 * row. readArtistAndTitle and typedSearchText check the input and, when they refuse it, push a
 * text popup through the page's showPage signal.
 */
#include "pages/searchform.h"

#include "core/checkptr.h"
#include "pages/ctextpopuppage.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpushbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace Orvik::SearchForm {

namespace {

// Every blank has this width; only its height differs from caller to caller.
const int SPACER_WIDTH = 50;
// Counted after simplifying; for example, "  a  b " becomes "a b", three characters, and passes.
const int MINIMUM_TYPED_LENGTH = 3;

} // namespace

QGridLayout* newGrid(QWidget* pPage, int spacing)
{
    auto* pForm = new QWidget(pPage);
    MD_CHECK_PTR(pForm);
    if (!pForm)
        return nullptr;
    auto* pGrid = new QGridLayout(pForm);
    MD_CHECK_PTR(pGrid);
    if (pGrid)
        pGrid->setSpacing(spacing);
    // The grid is returned, not its widget; callers reach the widget through parentWidget().
    return pGrid;
}

bool addSpacer(QGridLayout* pGrid, int row, Column column, int height)
{
    // Minimum size policies in both directions keep the blank at least this size while still
    // letting it grow.
    auto* pSpacer = new QSpacerItem(SPACER_WIDTH, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
    MD_CHECK_PTR(pSpacer);
    if (!pSpacer)
        return false;
    pGrid->addItem(pSpacer, row, column);
    return true;
}

CMDLineEdit* addField(QGridLayout* pGrid, int row, const QString& label, QWidget* pPage)
{
    auto* pLabel = new CMDLabel(label, pPage);
    MD_CHECK_PTR(pLabel);
    if (!pLabel)
        return nullptr;
    auto* pEdit = new CMDLineEdit(pPage);
    MD_CHECK_PTR(pEdit);
    if (!pEdit)
        return nullptr;
    pGrid->addWidget(pLabel, row, LABEL_COLUMN);
    pGrid->addWidget(pEdit, row, FIELD_COLUMN);
    return pEdit;
}

CMDPushButton* addButton(QGridLayout* pGrid, int row, const QString& text, QWidget* pPage)
{
    auto* pButton = new CMDPushButton(text, pPage);
    MD_CHECK_PTR(pButton);
    if (pButton)
        pGrid->addWidget(pButton, row, FIELD_COLUMN, Qt::AlignHCenter);
    return pButton;
}

CMDPushButton* addArtistAndTitle(QGridLayout* pGrid, int firstRow, const QString& buttonText,
                                 QWidget* pPage, CMDLineEdit** ppArtistEdit,
                                 CMDLineEdit** ppTitleEdit)
{
    *ppArtistEdit = addField(pGrid, firstRow, QObject::tr("Artist:"), pPage);
    if (!*ppArtistEdit)
        return nullptr;
    *ppTitleEdit = addField(pGrid, firstRow + 1, QObject::tr("Title:"), pPage);
    if (!*ppTitleEdit)
        return nullptr;
    // For example, a firstRow of 1 puts the artist in row 1, the title in row 2 and the button in
    // row 3.
    return addButton(pGrid, firstRow + 2, buttonText, pPage);
}

void showNotice(CPage* pPage, const QString& text)
{
    auto* pNotice = new CTextPopupPage(text, pPage);
    MD_CHECK_PTR(pNotice);
    // The notice is a child of the page and is shown by emitting the page's own showPage signal
    // from outside the class.
    if (pNotice)
        emit pPage->showPage(pNotice);
}

bool readArtistAndTitle(CPage* pForm, const CMDLineEdit* pArtistEdit,
                        const CMDLineEdit* pTitleEdit, QString* pArtist, QString* pTitle)
{
    if (!pArtistEdit || !pTitleEdit)
        return false;
    *pArtist = pArtistEdit->text();
    *pTitle = pTitleEdit->text();
    // Either field alone is enough; for example, an artist of "x" with an empty title passes, and
    // only two empty fields are refused.
    if (!pArtist->isEmpty() || !pTitle->isEmpty())
        return true;
    showNotice(pForm, QObject::tr("Please enter artist and/or title"));
    return false;
}

CMDLineEdit* addSearchRow(QWidget* pPage, QBoxLayout* pLayout, const QString& label,
                          CMDPushButton** ppButton)
{
    auto* pRow = new QWidget(pPage);
    MD_CHECK_PTR(pRow);
    if (!pRow)
        return nullptr;
    auto* pRowLayout = new QHBoxLayout(pRow);
    MD_CHECK_PTR(pRowLayout);
    if (!pRowLayout)
        return nullptr;
    auto* pLabel = new CMDLabel(label, pRow);
    MD_CHECK_PTR(pLabel);
    if (!pLabel)
        return nullptr;
    auto* pEdit = new CMDLineEdit(pRow);
    MD_CHECK_PTR(pEdit);
    if (!pEdit)
        return nullptr;
    *ppButton = new CMDPushButton(QObject::tr("Search"), pRow);
    MD_CHECK_PTR(*ppButton);
    if (!*ppButton)
        return nullptr;
    pRowLayout->addWidget(pLabel);
    pRowLayout->addWidget(pEdit);
    pRowLayout->addWidget(*ppButton);
    // The row widget goes into the caller's layout, and the button is handed back through
    // *ppButton so the caller can connect it.
    pLayout->addWidget(pRow);
    return pEdit;
}

QString typedSearchText(CPage* pPage, const CMDLineEdit* pEdit)
{
    const QString text = pEdit->text().simplified().toLower();
    if (text.length() >= MINIMUM_TYPED_LENGTH)
        return text;
    showNotice(pPage, QObject::tr("Please enter at least three symbols"));
    return QString();
}

} // namespace Orvik::SearchForm
