#ifndef ORVIK_CMAINSCREEN_H
#define ORVIK_CMAINSCREEN_H

#include "ui/cmdstackedwidget.h"

#include <QPixmap>

namespace Orvik {

class CPage;
class CTab;

// The stack of the five tabs. It relays the visible tab's title, back-action and full-screen
// changes, and every tab's page changes, to the main window.
class CMainScreen : public CMDStackedWidget
{
    Q_OBJECT

public:
    // Stack indexes of the tabs.
    enum TabIndex {
        TAB_LIBRARY = 0,
        TAB_MEDIAPLAYER = 1,
        TAB_COMMUNITY = 2,
        TAB_VIDEO = 3,
        TAB_RADIO = 4,
    };

    explicit CMainScreen(QWidget* parent);

    CPage* currentPage() const;
    QString title() const;
    QPixmap titleIcon() const;
    bool isFullScreenAllowed() const;
    bool hasBackAction() const;
    void back();

signals:
    void currentTabChanged(int index);
    void currentPageChanged(int index);
    void onTitleUpdate();
    void onBackActionUpdate();
    void onFullScreenActionUpdate();

private slots:
    void onTitleUpdate(Orvik::CTab* tab);
    void onBackActionUpdate(Orvik::CTab* tab);
    void onFullScreenActionUpdate(Orvik::CTab* tab);

private:
    template <class Tab>
    bool addNewTab();
    void addTab(CTab* tab);
    CTab* currentTab() const;
};

} // namespace Orvik

#endif
