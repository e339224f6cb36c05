#ifndef ORVIK_LIBRARYLIST_H
#define ORVIK_LIBRARYLIST_H

#include "core/checkptr.h"
#include "modelview/cmdlistitemdelegate.h"
#include "pages/ownedmodel.h"
#include "ui/cmdlistview.h"

#include <QModelIndex>
#include <QVBoxLayout>

namespace Orvik {

// The list of a library page: a list view with the text it shows while it has no rows, the plain
// row painter and an empty model of type Model, both owned by the view. A tap on a row goes to
// the page's slot, and the view fills the page's layout. Returns the model, or null when a part
// could not be made.
template <class Model, class Page>
Model* createLibraryList(Page* pPage, QVBoxLayout* pLayout, const QString& emptyText,
                         void (Page::*itemClicked)(const QModelIndex&))
{
    auto* pView = new CMDListView(emptyText, pPage);
    MD_CHECK_PTR(pView);
    if (!pView)
        return nullptr;
    auto* pModel = setOwnedModel<Model, CMDListItemDelegate>(pView);
    if (!pModel)
        return nullptr;
    QObject::connect(pView, &CMDListView::clicked, pPage, itemClicked);
    pLayout->addWidget(pView);
    return pModel;
}

// The page that a tapped row opens: NextPage for the row's record (an artist's albums, an album's
// songs), after the records that the list itself is of (the artist of an artist's albums), with
// the list's page as parent; null when the index names no row.
template <class NextPage, class Record, class... Context>
NextPage* createRecordPage(const QModelIndex& index, QWidget* pParent, const Context&... context)
{
    if (!index.isValid())
        return nullptr;
    auto* pPage = new NextPage(context..., index.data(Qt::UserRole).value<Record>(), pParent);
    MD_CHECK_PTR(pPage);
    return pPage;
}

} // namespace Orvik

#endif
