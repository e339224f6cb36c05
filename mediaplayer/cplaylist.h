#ifndef ORVIK_CPLAYLIST_H
#define ORVIK_CPLAYLIST_H

#include "mediaplayer/cmediainfo.h"

#include <QList>
#include <QMetaType>

namespace Orvik {

// The items to play and the index of the one to play first (-1 in an empty list). It travels by
// value in the QVariant of the "mediaplayer://" requests on the URL bus.
class CPlayList
{
public:
    CPlayList();
    CPlayList(const QList<CMediaInfo>& items, int current);
    CPlayList(const CPlayList& other) = default;
    CPlayList& operator=(const CPlayList& other) = default;
    virtual ~CPlayList() = default;

    int current() const { return m_current; }
    const QList<CMediaInfo>& items() const { return m_items; }

private:
    int m_current = -1;
    QList<CMediaInfo> m_items;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CPlayList)

#endif
