#include "ui/cmdwebview.h"

#include "ui/cwebpagepolicy.h"

#include <QPainter>
#include <QUrl>

namespace Orvik {

CMDWebView::CMDWebView(QWidget* pParent)
    : QWebView(pParent)
    , m_busy(this)
{
    setAutoFillBackground(false);
    CWebPagePolicy::apply(page());
    connect(this, &QWebView::loadStarted, this, &CMDWebView::onLoadStarted);
    connect(this, &QWebView::loadFinished, this, &CMDWebView::onLoadFinished);
    setHtml(QStringLiteral("<html><body bgcolor=\"#000000\"></body></html>"), QUrl());
}

// The page ends an unfinished load while the base class deletes it, when this class is gone.
CMDWebView::~CMDWebView()
{
    disconnect(this, nullptr, this, nullptr);
}

void CMDWebView::showProgress(bool show)
{
    m_busy.setShown(show);
}

// While loading, the parent's background shows around the indicator.
void CMDWebView::onLoadStarted()
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    showProgress(true);
}

// A failed load leaves nothing opaque to paint.
void CMDWebView::onLoadFinished(bool ok)
{
    setAttribute(Qt::WA_OpaquePaintEvent, ok);
    showProgress(false);
}

bool CMDWebView::event(QEvent* pEvent)
{
    if (m_busy.isShown() && CBusyIndicator::isPointerInput(pEvent->type()))
        return false;
    return QWebView::event(pEvent);
}

void CMDWebView::paintEvent(QPaintEvent* pEvent)
{
    if (!m_busy.isShown()) {
        QWebView::paintEvent(pEvent);
        return;
    }
    QPainter painter(this);
    m_busy.drawCentred(painter, rect());
}

} // namespace Orvik
