/*
 * Only passes the parent on. The two signals come from moc.
 */
#include "modelview/cabstractlistmodelprivate.h"

namespace Orvik {

CAbstractListModelPrivate::CAbstractListModelPrivate(QObject* parent)
    : QAbstractListModel(parent)
{
}

} // namespace Orvik
