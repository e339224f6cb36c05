/*
 * Provides the shared painting and sizing for list rows. paint() draws the selection picture, then
 * calls the virtual drawContent(), then draws the separators; sizeHint() adds the top and bottom
 * margins to the virtual contentSize(). Subclasses use contentsRect, rowWidth, styledFont,
 * drawLine and the cached line metrics so that painting and measuring agree. The metrics cache is
 * filled lazily from const methods and owns its CLineMetrics objects.
 */
#include "modelview/cmdlistitemdelegate.h"

#include "modelview/clinemetrics.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>

namespace Orvik {

namespace {

// A plain row's content is never shorter than this, even for one short line.
constexpr int MINIMUM_CONTENT_HEIGHT = 30;
constexpr int DEFAULT_MARGIN = 10;
const QColor SEPARATOR_DARK(17, 17, 17);
const QColor SEPARATOR_LIGHT(51, 51, 51);

// Loaded on the first paint of any delegate and kept for the program's life.
const QImage& selectionPicture()
{
    static const QImage picture(QStringLiteral(":/res_app/img/list_item_bg.png"));
    return picture;
}

} // namespace

CMDListItemDelegate::CMDListItemDelegate(QObject* pParent)
    : QStyledItemDelegate(pParent)
    , m_leftMargin(DEFAULT_MARGIN)
    , m_topMargin(DEFAULT_MARGIN)
    , m_rightMargin(DEFAULT_MARGIN)
    , m_bottomMargin(DEFAULT_MARGIN)
{
}

CMDListItemDelegate::~CMDListItemDelegate() = default;

void CMDListItemDelegate::setContentsMargins(int left, int top, int right, int bottom)
{
    m_leftMargin = left;
    m_topMargin = top;
    m_rightMargin = right;
    m_bottomMargin = bottom;
}

// A null pointer skips that margin, so a caller can ask for just the margins it needs.
void CMDListItemDelegate::getContentsMargins(int* left, int* top, int* right, int* bottom) const
{
    if (left)
        *left = m_leftMargin;
    if (top)
        *top = m_topMargin;
    if (right)
        *right = m_rightMargin;
    if (bottom)
        *bottom = m_bottomMargin;
}

QRect CMDListItemDelegate::contentsRect(const QRect& rect) const
{
    // Right and bottom are negated because adjusted() adds to those edges. With the default
    // margins, a 200×50 rectangle at the origin becomes a 180×30 rectangle at (10, 10).
    return rect.adjusted(m_leftMargin, m_topMargin, -m_rightMargin, -m_bottomMargin);
}

void CMDListItemDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // Debug builds stop at the assertion; release builds return without painting the row.
    Q_ASSERT(index.isValid());
    if (!index.isValid())
        return;
    // Saving here lets drawContent change the font and pen freely; restore() at the end undoes
    // those changes before the next row is painted.
    pPainter->save();
    pPainter->setPen(Qt::white);
    pPainter->setBrush(Qt::NoBrush);
    if (option.state & QStyle::State_Selected)
        pPainter->drawImage(option.rect, selectionPicture());
    drawContent(pPainter, option, index);

    // Each separator line is a one-pixel-high rectangle: the same pixels as a line drawn with a
    // pen one pixel wide, which is slow to draw.
    const QRect& row = option.rect;
    // row.bottom() is the last pixel row inside the rectangle, so the dark line sits just above
    // the light one and both stay inside the row.
    pPainter->fillRect(QRect(row.left(), row.bottom() - 1, row.width(), 1), SEPARATOR_DARK);
    pPainter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), SEPARATOR_LIGHT);
    pPainter->restore();
}

QSize CMDListItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QSize content = contentSize(option, index);
    // The width passes through unchanged, because contentSize already measures within the left and
    // right margins.
    return QSize(content.width(), content.height() + m_topMargin + m_bottomMargin);
}

void CMDListItemDelegate::drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    pPainter->drawText(contentsRect(option.rect), Qt::AlignVCenter | Qt::TextWordWrap,
                       index.data(Qt::DisplayRole).toString());
}

QSize CMDListItemDelegate::contentSize(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    Q_ASSERT(index.isValid());
    if (!index.isValid())
        return QSize();
    const int width = rowWidth(option);
    const int textHeight = lineMetrics(option.font).wrappedHeight(
        contentsRect(QRect(0, 0, width, 0)), index.data(Qt::DisplayRole).toString());
    // For example, text measured at 16 pixels high still gives 30, and text 45 pixels high gives
    // 45.
    return QSize(width, qMax(MINIMUM_CONTENT_HEIGHT, textHeight));
}

int CMDListItemDelegate::rowWidth(const QStyleOptionViewItem& option) const
{
    const auto* pView = qobject_cast<const QAbstractItemView*>(parent());
    // The parent is checked on every call, so the width follows the viewport of whatever view is
    // the parent at that moment.
    return pView ? pView->viewport()->width() : option.rect.width();
}

QFont CMDListItemDelegate::styledFont(const QFont& font, int weight, bool italic)
{
    QFont styled(font);
    styled.setWeight(weight);
    styled.setItalic(italic);
    return styled;
}

const CLineMetrics& CMDListItemDelegate::lineMetrics(const QFont& font) const
{
    return lineMetrics(font, font.weight(), font.italic());
}

const CLineMetrics& CMDListItemDelegate::lineMetrics(const QFont& font, int weight,
                                                     bool italic) const
{
    // Weight and italic are compared apart from the font, because each entry keeps the unstyled
    // font it was asked with.
    for (const StyledLineMetrics& known : m_lineMetrics) {
        if (known.weight == weight && known.italic == italic && known.font == font)
            return *known.pMetrics;
    }
    // Each CLineMetrics is held by a unique_ptr, so it keeps its address while the vector grows
    // and references returned earlier stay valid.
    m_lineMetrics.push_back(
        {font, weight, italic, std::make_unique<CLineMetrics>(styledFont(font, weight, italic))});
    return *m_lineMetrics.back().pMetrics;
}

int CMDListItemDelegate::drawLine(QPainter* pPainter, const QRect& area, const QString& text)
{
    const QFontMetrics metrics = pPainter->fontMetrics();
    // Text wider than the area is cut at the right and ends in an ellipsis.
    const QString line = metrics.elidedText(text, Qt::ElideRight, area.width());
    // The bounding rectangle places the elided line at the area's top left and gives the height
    // that the caller uses to move down.
    const QRect bounds = metrics.boundingRect(area, Qt::TextSingleLine, line);
    pPainter->drawText(bounds, Qt::TextSingleLine, line);
    return bounds.height();
}

} // namespace Orvik
