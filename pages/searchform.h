#ifndef ORVIK_SEARCHFORM_H
#define ORVIK_SEARCHFORM_H

#include "core/checkptr.h"
#include "pages/cpage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QWidget;

namespace Orvik {

class CMDLineEdit;
class CMDPushButton;

// The parts of the search forms and search rows. Each part's widgets are children of the page;
// a form's parts stand in one row of the form's grid. A part returns null when something could
// not be made.
namespace SearchForm {

// The columns of the grid: blanks at both sides, the labels, and the fields with their buttons.
enum Column
{
    LEFT_COLUMN = 0,
    LABEL_COLUMN = 1,
    FIELD_COLUMN = 2,
    RIGHT_COLUMN = 3
};

// The grid of the form's fields on a plain widget of the page.
QGridLayout* newGrid(QWidget* pPage, int spacing);
// A blank of the given height, 50 pixels wide.
bool addSpacer(QGridLayout* pGrid, int row, Column column, int height);
// A label in column 1 and its line edit in column 2.
CMDLineEdit* addField(QGridLayout* pGrid, int row, const QString& label, QWidget* pPage);
// A button centred in column 2, under the fields.
CMDPushButton* addButton(QGridLayout* pGrid, int row, const QString& text, QWidget* pPage);
// The artist and title fields in two rows from firstRow and a button in the row after them;
// the button, or null when a part could not be made.
CMDPushButton* addArtistAndTitle(QGridLayout* pGrid, int firstRow, const QString& buttonText,
                                 QWidget* pPage, CMDLineEdit** ppArtistEdit,
                                 CMDLineEdit** ppTitleEdit);
// A notice over the page, closed by a tap: the answer to a search without any text.
void showNotice(CPage* pPage, const QString& text);
// The texts of the artist and title fields; false when a field is missing or, with a notice on
// the form, when both are empty.
bool readArtistAndTitle(CPage* pForm, const CMDLineEdit* pArtistEdit,
                        const CMDLineEdit* pTitleEdit, QString* pArtist, QString* pTitle);

// A row added to the page's layout: the label, its line edit and a "Search" button side by side.
// The line edit, with the button in *ppButton; null when a part could not be made.
CMDLineEdit* addSearchRow(QWidget* pPage, QBoxLayout* pLayout, const QString& label,
                          CMDPushButton** ppButton);
// The text of a search by a typed name: the field's text simplified and in lower case. Shorter
// than three characters, it is empty and the page shows a notice instead.
QString typedSearchText(CPage* pPage, const CMDLineEdit* pEdit);

// The button, and Return in any of the fields, run the page's search.
template <class Page>
void connectSearch(Page* pPage, void (Page::*search)(), QAbstractButton* pButton,
                   std::initializer_list<QLineEdit*> fields)
{
    QObject::connect(pButton, &QAbstractButton::clicked, pPage, search);
    for (QLineEdit* pField : fields)
        QObject::connect(pField, &QLineEdit::returnPressed, pPage, search);
}

// Opens a results page of the given kind above the form, once start() has started its search.
template <class ResultsPage, class Start>
void openResults(CPage* pForm, Start start)
{
    auto* pResults = new ResultsPage(pForm);
    MD_CHECK_PTR(pResults);
    if (!pResults)
        return;
    start(pResults);
    emit pForm->showPage(pResults);
}

} // namespace SearchForm

} // namespace Orvik

#endif
