#ifndef ORVIK_CMAINTITLE_H
#define ORVIK_CMAINTITLE_H

#include "ui/cmdtoolbar.h"

#include <QPixmap>

namespace Orvik {

class CMDLabel;
class CMDToolButton;

// The bar across the top of the page area: back button, the current page's title (text or
// picture) centred, full-screen button.
class CMainTitle : public CMDToolBar
{
    Q_OBJECT

public:
    explicit CMainTitle(QWidget* parent);

    // The text is shown as plain text (mark-up characters are escaped), bold and white.
    void setTitle(const QString& text);
    void setIcon(const QPixmap& picture);
    void setBackButtonVisible(bool visible);
    void setFullScreenButtonVisible(bool visible);

signals:
    void onButtonBackClicked();
    void onBtnFullScreenClicked();

private:
    CMDToolButton* createButton(const QString& normal, const QString& pressed);
    void fixHeight();

    CMDLabel* m_pTitle = nullptr;
    CMDToolButton* m_pBtnBack = nullptr;
    CMDToolButton* m_pBtnFullScreen = nullptr;
};

} // namespace Orvik

#endif
