#ifndef ORVIK_CTAB_H
#define ORVIK_CTAB_H

#include "ui/cmdstackedwidget.h"

#include <QPixmap>

namespace Orvik {

class CPage;

// A stack of pages: the last page pushed is the one shown. The tab reports title, back-action
// and full-screen changes of its current page upwards; reports from other pages are dropped.
class CTab : public CMDStackedWidget
{
    Q_OBJECT

public:
    explicit CTab(QWidget* parent);

    CPage* currentPage() const;
    QString title() const;
    QPixmap titleIcon() const;
    bool isFullScreenAllowed() const;
    bool hasBackAction() const;

    // The current page's own back action, else drops the current page; the first page stays.
    void back();

signals:
    void onTitleUpdate(Orvik::CTab* tab);
    void onBackActionUpdate(Orvik::CTab* tab);
    void onFullScreenActionUpdate(Orvik::CTab* tab);

protected slots:
    void closePage(bool deletePage);
    void showPage(Orvik::CPage* page);
    void updateTitle(Orvik::CPage* page);
    void updateBackAction(Orvik::CPage* page);
    void updateFullScreenAction(Orvik::CPage* page);

private:
    void showPageBelowPopup();
};

} // namespace Orvik

#endif
