/*
 * Paints a radio station row as three single lines: the name in bold, then the current track and
 * the audience in normal weight. Every row gets the same size, worked out only from the line
 * heights of the fonts. contentSize ignores the index, so sizing reads no row data.
 */
#include "modelview/cradiostationitemdelegate.h"

#include "modelview/clinemetrics.h"
#include "protocol/cradiostationheader.h"

#include <QPainter>

namespace Orvik {

namespace {

constexpr int LINE_SPACING = 2;

struct StationLines
{
    QString name;
    QString track;
    QString audience;
};

StationLines stationLines(const QModelIndex& index)
{
    const CRadioStationHeader item = index.data(Qt::UserRole).value<CRadioStationHeader>();
    // For 250 listeners and a bitrate of 128, the third line reads "250 listeners, 128 kbps".
    return {item.getName(), item.getCurrentTrack(),
            QStringLiteral("%1 listeners, %2 kbps")
                .arg(item.getListeners())
                .arg(item.getBitrate())};
}

} // namespace

CRadioStationItemDelegate::CRadioStationItemDelegate(QObject* pParent)
    : CMDListItemDelegate(pParent)
{
}

void CRadioStationItemDelegate::drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const StationLines lines = stationLines(index);
    QRect area = contentsRect(option.rect);
    const QFont font = pPainter->font();
    pPainter->setFont(styledFont(font, QFont::Bold, false));
    // drawLine returns the height it used, so the area's top moves down by that height plus
    // LINE_SPACING before the next line is drawn.
    area.setTop(area.top() + drawLine(pPainter, area, lines.name) + LINE_SPACING);
    pPainter->setFont(styledFont(font, QFont::Normal, false));
    area.setTop(area.top() + drawLine(pPainter, area, lines.track) + LINE_SPACING);
    drawLine(pPainter, area, lines.audience);
}

// Three lines, each one line high whatever its text (a longer one is elided), so every row is
// the same size.
QSize CRadioStationItemDelegate::contentSize(const QStyleOptionViewItem& option,
                                             const QModelIndex& /*index*/) const
{
    const int height = lineMetrics(option.font, QFont::Bold, false).lineHeight()
                       + 2 * lineMetrics(option.font, QFont::Normal, false).lineHeight();
    return QSize(rowWidth(option), height + 2 * LINE_SPACING);
}

} // namespace Orvik
