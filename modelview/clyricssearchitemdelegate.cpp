/*
 * Paints a lyrics search row as two word-wrapped blocks, the artist over the title, and measures
 * the same two blocks so the row's height fits them. Both drawContent and contentSize read the row
 * through lyricRow, so the painted strings and the measured strings are always the same. The base
 * delegate draws the margins, selection and separators around this content.
 */
#include "modelview/clyricssearchitemdelegate.h"

#include "modelview/clinemetrics.h"
#include "protocol/clyricheader.h"

#include <QPainter>

namespace Orvik {

namespace {

constexpr int LINE_SPACING = 2;
const QChar QUOTE(QLatin1Char('"'));

struct LyricRow
{
    QString artist;
    QString title;
};

LyricRow lyricRow(const QModelIndex& index)
{
    const CLyricHeader item = index.data(Qt::UserRole).value<CLyricHeader>();
    // simplified() joins runs of whitespace into single spaces and trims the ends before the empty
    // checks, so a name made only of spaces counts as empty and gets the placeholder.
    LyricRow row{item.getArtist().simplified().toUpper(), item.getTitle().simplified()};
    if (row.artist.isEmpty())
        row.artist = QStringLiteral("UNKNOWN ARTIST");
    if (row.title.isEmpty()) {
        row.title = QStringLiteral("Unknown Title");
    } else {
        // Quotes are added only where they are missing, so a title already written as "Song" is
        // not quoted twice.
        if (!row.title.startsWith(QUOTE))
            row.title.prepend(QUOTE);
        if (!row.title.endsWith(QUOTE))
            row.title.append(QUOTE);
    }
    return row;
}

} // namespace

CLyricsSearchItemDelegate::CLyricsSearchItemDelegate(QObject* pParent)
    : CMDListItemDelegate(pParent)
{
}

void CLyricsSearchItemDelegate::drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const LyricRow row = lyricRow(index);
    const QRect area = contentsRect(option.rect);
    // The painter's own font is kept so that both styled fonts come from it; the base paint()
    // restores the painter's state after this method.
    const QFont font = pPainter->font();

    pPainter->setFont(styledFont(font, QFont::Bold, false));
    // The artist's bounding rectangle gives its wrapped height, so the title starts below however
    // many lines the artist took, plus LINE_SPACING.
    const QRect artist = pPainter->fontMetrics().boundingRect(area, Qt::TextWordWrap, row.artist);
    pPainter->drawText(artist, Qt::TextWordWrap, row.artist);

    pPainter->setFont(styledFont(font, QFont::Normal, true));
    pPainter->drawText(area.adjusted(0, artist.height() + LINE_SPACING, 0, 0), Qt::TextWordWrap,
                       row.title);
}

// Without the minimum height of the plain rows.
QSize CLyricsSearchItemDelegate::contentSize(const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const LyricRow row = lyricRow(index);
    const int width = rowWidth(option);
    // A rectangle of zero height at the row's width, shrunk by the margins, gives only the width
    // for wrapping, so each height depends on the text alone.
    const QRect area = contentsRect(QRect(0, 0, width, 0));
    const int artistHeight =
        lineMetrics(option.font, QFont::Bold, false).wrappedHeight(area, row.artist);
    const int titleHeight =
        lineMetrics(option.font, QFont::Normal, true).wrappedHeight(area, row.title);
    return QSize(width, artistHeight + titleHeight + LINE_SPACING);
}

} // namespace Orvik
