#ifndef ORVIK_CMDLISTITEMDELEGATE_H
#define ORVIK_CMDLISTITEMDELEGATE_H

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace Orvik {

class CLineMetrics;

// Paints the rows of the program's lists: margins around the content, the selection picture
// under a selected row, white text and a two-line engraved separator at the bottom of every row.
// The plain rows show their display text word-wrapped; subclasses paint richer content through
// drawContent() and size it through contentSize(). Rows are as wide as the viewport of the view
// that is the delegate's parent.
class CMDListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CMDListItemDelegate(QObject* pParent = nullptr);
    ~CMDListItemDelegate() override;

    void setContentsMargins(int left, int top, int right, int bottom);
    void getContentsMargins(int* left, int* top, int* right, int* bottom) const;
    // The rectangle shrunk by the margins.
    QRect contentsRect(const QRect& rect) const;

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The content's size with the top and bottom margins added to its height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    virtual void drawContent(QPainter* pPainter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const;
    // The content's size without the top and bottom margins.
    virtual QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The width of every row: the parent view's viewport width (the option's width when the
    // delegate has no view as parent).
    int rowWidth(const QStyleOptionViewItem& option) const;

    // The font with the given weight (QFont::Bold or QFont::Normal) and italic style.
    static QFont styledFont(const QFont& font, int weight, bool italic);
    // The line metrics of the font, or of the font with that weight and italic style, made once
    // for each, so that sizing the rows measures each character only once.
    const CLineMetrics& lineMetrics(const QFont& font) const;
    const CLineMetrics& lineMetrics(const QFont& font, int weight, bool italic) const;
    // Draws one line elided at the right at the area's top left in the painter's font; returns
    // the line's height.
    static int drawLine(QPainter* pPainter, const QRect& area, const QString& text);

private:
    struct StyledLineMetrics
    {
        QFont font;
        int weight;
        bool italic;
        std::unique_ptr<CLineMetrics> pMetrics;
    };

    int m_leftMargin;
    int m_topMargin;
    int m_rightMargin;
    int m_bottomMargin;
    mutable std::vector<StyledLineMetrics> m_lineMetrics;
};

} // namespace Orvik

#endif
