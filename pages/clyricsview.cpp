/*
 * Holds the lyric lines and the index of the current one. setLines, clear and setPosition change
 * them and then call changed, which asks the layout for a new size and schedules a repaint.
 * setPosition maps a time to an index through lineAt and repaints only when the index moves.
 */
#include "pages/clyricsview.h"

#include <QPainter>

namespace Orvik {

namespace {

const QColor FOLLOWING_LINE_COLOUR(0xcc, 0xcc, 0xcc);
const int GAP_AFTER_CURRENT_LINE = 16;
const int GAP_AFTER_FOLLOWING_LINE = 8;

} // namespace

CLyricsView::CLyricsView(QWidget* parent)
    : QWidget(parent)
{
}

void CLyricsView::setLines(const QList<CGetLyricHttpResponse::Item>& lines)
{
    m_currentLine = -1;
    m_lines = lines;
    changed();
}

void CLyricsView::clear()
{
    m_currentLine = -1;
    m_lines.clear();
    changed();
}

void CLyricsView::setPosition(int position)
{
    const int line = lineAt(position);
    if (line == m_currentLine)
        return;
    m_currentLine = line;
    changed();
}

void CLyricsView::changed()
{
    updateGeometry();
    update();
}

int CLyricsView::lineAt(int position) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // Example: with timings 0, 2000 and 5000, position 3000 gives 1, position -100 gives 0,
        // and 6000 falls through to 2.
        if (m_lines.at(i).timing > position)
            return qMax(i - 1, 0);
    }
    // An empty list gives -1, and the paint loop then draws nothing.
    return m_lines.size() - 1;
}

// Each line takes the rows its wrapped text needs; the last one that fits loses the rows that do
// not, and nothing is drawn once less than one row is left.
void CLyricsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect freeArea = rect();
    for (int i = m_currentLine; i >= 0 && i < m_lines.size(); ++i) {
        const bool current = i == m_currentLine;
        painter.setPen(current ? QColor(Qt::white) : FOLLOWING_LINE_COLOUR);
        QFont lineFont = font();
        // Font and metrics are set for each line because only the current line is bold, which
        // changes its row height and wrapping.
        lineFont.setWeight(current ? QFont::Bold : QFont::Normal);
        painter.setFont(lineFont);
        const QFontMetrics metrics = painter.fontMetrics();
        if (freeArea.height() < metrics.height())
            break;
        const QString& text = m_lines.at(i).text;
        QRect lineRect = metrics.boundingRect(freeArea, Qt::TextWordWrap, text);
        // Widened to the free width so that AlignHCenter centres each line across the whole
        // widget.
        lineRect.setLeft(freeArea.left());
        lineRect.setRight(freeArea.right());
        // Example: with 50 px free and 20 px row spacing, a three-row line of 60 px is cut to 40
        // px.
        while (lineRect.height() > freeArea.height())
            lineRect.setHeight(lineRect.height() - metrics.lineSpacing());
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::TextWordWrap, text);
        freeArea.setTop(freeArea.top() + lineRect.height()
                        + (current ? GAP_AFTER_CURRENT_LINE : GAP_AFTER_FOLLOWING_LINE));
    }
}

} // namespace Orvik
