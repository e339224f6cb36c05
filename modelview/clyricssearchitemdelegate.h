#ifndef ORVIK_CLYRICSSEARCHITEMDELEGATE_H
#define ORVIK_CLYRICSSEARCHITEMDELEGATE_H

#include "modelview/cmdlistitemdelegate.h"

namespace Orvik {

// A lyrics search result: the artist in bold capitals over the song title in quotes, in italics.
class CLyricsSearchItemDelegate : public CMDListItemDelegate
{
public:
    explicit CLyricsSearchItemDelegate(QObject* pParent = nullptr);

protected:
    void drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const override;
    QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace Orvik

#endif
