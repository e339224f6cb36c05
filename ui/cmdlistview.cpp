#include "ui/cmdlistview.h"

#include <QPainter>

namespace Orvik {

namespace {

const QColor BUSY_DIMMING(0, 0, 0, 150);
constexpr int EMPTY_TEXT_MARGIN = 20;
// Rows are laid out this many at a time, one batch for each pass of the event loop, so that a
// long list opens once its first rows are laid out and stays responsive while the rest follow.
constexpr int ROWS_LAID_OUT_AT_ONCE = 100;

bool isKeyInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

} // namespace

CMDListView::CMDListView(const QString& emptyText, QWidget* pParent)
    : QListView(pParent)
    , m_busy(viewport())
    , m_emptyText(emptyText)
{
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::Batched);
    setBatchSize(ROWS_LAID_OUT_AT_ONCE);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Kinetic finger scrolling of the view and its scroll bars, where the platform offers it.
    setProperty("FingerScrollable", true);
    setProperty("FingerScrollBars", true);
}

CMDListView::CMDListView(QWidget* pParent)
    : CMDListView(QString(), pParent)
{
}

void CMDListView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void CMDListView::showProgress(bool show)
{
    m_busy.setShown(show);
}

bool CMDListView::hasNoRows() const
{
    return !model() || model()->rowCount(rootIndex()) == 0;
}

void CMDListView::paintEvent(QPaintEvent* pEvent)
{
    QListView::paintEvent(pEvent);
    if (m_busy.isShown())
        paintBusy();
    else if (!m_emptyText.isEmpty() && hasNoRows())
        paintEmptyText();
}

// The rows stay visible, dimmed, under the indicator.
void CMDListView::paintBusy()
{
    if (!m_busy.isDrawable())
        return;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), BUSY_DIMMING);
    m_busy.drawCentred(painter, viewport()->rect());
}

void CMDListView::paintEmptyText()
{
    QPainter painter(viewport());
    painter.setPen(Qt::white);
    const QRect area =
        rect().adjusted(EMPTY_TEXT_MARGIN, EMPTY_TEXT_MARGIN, -EMPTY_TEXT_MARGIN, -EMPTY_TEXT_MARGIN);
    painter.drawText(area, Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap, m_emptyText);
}

// Row heights depend on the width, so a resize lays the rows out again.
void CMDListView::resizeEvent(QResizeEvent* pEvent)
{
    QListView::resizeEvent(pEvent);
    if (resizeMode() == QListView::Adjust)
        scheduleDelayedItemsLayout();
}

// A refused event is reported as not handled and never reaches the list.
bool CMDListView::viewportEvent(QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (m_busy.isShown() && (CBusyIndicator::isPointerInput(type) || isKeyInput(type)))
        return false;
    return QListView::viewportEvent(pEvent);
}

} // namespace Orvik
