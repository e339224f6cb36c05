/*
 * Both constructors register the meta-type, and the function-local static makes the registration
 * run only on the first construction.
 */
#include "mediaplayer/cplaylist.h"

namespace Orvik {

namespace {

void registerMetaType()
{
    static const int id = qRegisterMetaType<CPlayList>("Orvik::CPlayList");
    Q_UNUSED(id);
}

} // namespace

CPlayList::CPlayList()
{
    registerMetaType();
}

CPlayList::CPlayList(const QList<CMediaInfo>& items, int current)
    : m_current(current)
    , m_items(items)
{
    registerMetaType();
}

} // namespace Orvik
