#ifndef ORVIK_CTEXTPOPUPPAGE_H
#define ORVIK_CTEXTPOPUPPAGE_H

#include "pages/cpopuppage.h"
#include "ui/cmdpopup.h"

namespace Orvik {

// A short message centred in a popup box, which grows within its bounds to fit the text; a tap
// on the box closes the page.
class CTextPopupPage : public CPopupPage<CMDPopup>
{
    Q_OBJECT

public:
    explicit CTextPopupPage(const QString& text, QWidget* pParent = nullptr);

private slots:
    void onPopupMouseReleased();

private:
    static void fitBoxToText(CMDPopup* pBox);
};

} // namespace Orvik

#endif
