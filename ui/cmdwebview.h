#ifndef ORVIK_CMDWEBVIEW_H
#define ORVIK_CMDWEBVIEW_H

#include "ui/cbusyindicator.h"

#include <QWebView>

namespace Orvik {

// A web view that is busy while a page loads: it then paints only the busy indicator and
// ignores touch input, but still takes keys. An unloaded view is black. Its page is held to the
// CWebPagePolicy: web addresses only, within the bounds of the program's downloads.
class CMDWebView : public QWebView
{
    Q_OBJECT

public:
    explicit CMDWebView(QWidget* pParent = nullptr);
    ~CMDWebView() override;

    void showProgress(bool show);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private slots:
    void onLoadStarted();
    void onLoadFinished(bool ok);

private:
    CBusyIndicator m_busy;
};

} // namespace Orvik

#endif
