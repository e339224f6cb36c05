#include "modelview/cvideosearchitemdelegate.h"

#include "modelview/clinemetrics.h"
#include "protocol/cvideoheader.h"

#include <QPainter>

namespace Orvik {

namespace {

constexpr int LINE_SPACING = 2;
// The thumbnail box is 4:3 and reaches this far into the margins above, below and at the left.
constexpr int THUMBNAIL_OVERHANG = 5;
constexpr int THUMBNAIL_GAP = 5;
constexpr int STAR_COUNT = 5;
constexpr int STAR_SPACING = 2;
constexpr int STARS_RAISE = 10;
constexpr double FULL_STAR_FROM = 0.7;
constexpr double HALF_STAR_FROM = 0.3;

QString videoTitle(const QString& title)
{
    const QString shown = title.simplified();
    return shown.isEmpty() ? QStringLiteral("Unknown Title") : shown;
}

} // namespace

CVideoSearchItemDelegate::CVideoSearchItemDelegate(QObject* pParent)
    : CMDListItemDelegate(pParent)
    , m_loadingPicture(QStringLiteral(":/res_app/img/loading_thumb.png"))
    , m_emptyStar(QStringLiteral(":/res_app/img/rating_empty.png"))
    , m_fullStar(QStringLiteral(":/res_app/img/rating_full.png"))
    , m_halfStar(QStringLiteral(":/res_app/img/rating_half.png"))
{
}

void CVideoSearchItemDelegate::drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const CVideoHeader item = index.data(Qt::UserRole).value<CVideoHeader>();
    const QRect area = contentsRect(option.rect);

    const int boxHeight = area.height() + 2 * THUMBNAIL_OVERHANG;
    const int boxWidth = boxHeight * 4 / 3;
    const QPixmap& thumbnail =
        item.getThumbnail().isNull() ? m_loadingPicture : item.getThumbnail();
    pPainter->drawPixmap(QRect(area.x() - THUMBNAIL_OVERHANG, area.y() - THUMBNAIL_OVERHANG,
                               boxWidth, boxHeight),
                         thumbnail);

    const QRect text = area.adjusted(boxWidth + THUMBNAIL_GAP, 0, 0, 0);
    const QFont font = pPainter->font();
    pPainter->setFont(styledFont(font, QFont::Bold, false));
    const int titleHeight = drawLine(pPainter, text, videoTitle(item.getTitle()));
    pPainter->setFont(styledFont(font, QFont::Normal, true));
    pPainter->drawText(text.adjusted(0, titleHeight + LINE_SPACING, 0, 0), Qt::TextSingleLine,
                       QStringLiteral("%1 views").arg(item.getViews()));

    drawRating(pPainter, area, item.getRating());
}

// Two title lines high, so the thumbnail box follows the font. The title is elided to one line,
// so every row is the same size and sizing a row reads nothing of it: reading the whole item would
// ask the model for the row's thumbnail, which only a painted row may do.
QSize CVideoSearchItemDelegate::contentSize(const QStyleOptionViewItem& option,
                                            const QModelIndex& /*index*/) const
{
    const int lineHeight = lineMetrics(option.font, QFont::Bold, false).lineHeight();
    return QSize(rowWidth(option), (lineHeight + 1) * 2);
}

// A row of stars, the last one ending 3 pixels inside the area's right edge.
void CVideoSearchItemDelegate::drawRating(QPainter* pPainter, const QRect& area,
                                          double rating) const
{
    const QSize size = m_emptyStar.size();
    const int pitch = size.width() + STAR_SPACING;
    for (int position = 0; position < STAR_COUNT; ++position) {
        const QPoint topLeft(area.right() - (STAR_COUNT - position) * pitch,
                             area.bottom() - STARS_RAISE);
        pPainter->drawPixmap(QRect(topLeft, size), star(position, rating));
    }
}

const QPixmap& CVideoSearchItemDelegate::star(int position, double rating) const
{
    if (position + FULL_STAR_FROM <= rating)
        return m_fullStar;
    if (position + HALF_STAR_FROM <= rating)
        return m_halfStar;
    return m_emptyStar;
}

} // namespace Orvik
