#ifndef ORVIK_CVIDEOSEARCHITEMDELEGATE_H
#define ORVIK_CVIDEOSEARCHITEMDELEGATE_H

#include "modelview/cmdlistitemdelegate.h"

#include <QPixmap>

namespace Orvik {

// A video search result: the thumbnail (or the loading picture until it arrives) at the left, the
// title in bold over the view count in italics, and five rating stars at the bottom right.
class CVideoSearchItemDelegate : public CMDListItemDelegate
{
public:
    explicit CVideoSearchItemDelegate(QObject* pParent = nullptr);

protected:
    void drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const override;
    QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void drawRating(QPainter* pPainter, const QRect& area, double rating) const;
    const QPixmap& star(int position, double rating) const;

    QPixmap m_loadingPicture;
    QPixmap m_emptyStar;
    QPixmap m_fullStar;
    QPixmap m_halfStar;
};

} // namespace Orvik

#endif
