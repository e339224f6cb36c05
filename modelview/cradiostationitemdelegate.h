#ifndef ORVIK_CRADIOSTATIONITEMDELEGATE_H
#define ORVIK_CRADIOSTATIONITEMDELEGATE_H

#include "modelview/cmdlistitemdelegate.h"

namespace Orvik {

// A radio station: its name in bold, the track on air, and its listeners and bit rate, each on
// one line elided at the right.
class CRadioStationItemDelegate : public CMDListItemDelegate
{
public:
    explicit CRadioStationItemDelegate(QObject* pParent = nullptr);

protected:
    void drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const override;
    QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace Orvik

#endif
