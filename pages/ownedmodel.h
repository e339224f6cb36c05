#ifndef ORVIK_OWNEDMODEL_H
#define ORVIK_OWNEDMODEL_H

#include "core/checkptr.h"

#include <QAbstractItemView>

namespace Orvik {

// Gives the view a new model and a new row painter of these types, both children of the view
// (a row painter sizes its rows by its parent view). The model, or null when either could not be
// made; the view then keeps neither.
template <class Model, class Delegate>
Model* setOwnedModel(QAbstractItemView* pView)
{
    auto* pModel = new Model(pView);
    MD_CHECK_PTR(pModel);
    if (!pModel)
        return nullptr;
    auto* pDelegate = new Delegate(pView);
    MD_CHECK_PTR(pDelegate);
    if (!pDelegate)
        return nullptr;
    pView->setModel(pModel);
    pView->setItemDelegate(pDelegate);
    return pModel;
}

} // namespace Orvik

#endif
