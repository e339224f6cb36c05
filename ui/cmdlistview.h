#ifndef ORVIK_CMDLISTVIEW_H
#define ORVIK_CMDLISTVIEW_H

#include "ui/cbusyindicator.h"

#include <QListView>

namespace Orvik {

// A list view that dims its rows under the busy indicator while a fetch runs and refuses touch
// and key input meanwhile, and shows a message when it has no rows.
class CMDListView : public QListView
{
    Q_OBJECT

public:
    explicit CMDListView(const QString& emptyText, QWidget* pParent = nullptr);
    explicit CMDListView(QWidget* pParent = nullptr);

    void setEmptyText(const QString& text);
    void showProgress(bool show);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;

private:
    bool hasNoRows() const;
    void paintBusy();
    void paintEmptyText();

    CBusyIndicator m_busy;
    QString m_emptyText;
};

} // namespace Orvik

#endif
