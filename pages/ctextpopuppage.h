#ifndef ORVIK_CTEXTPOPUPPAGE_H
#define ORVIK_CTEXTPOPUPPAGE_H

#include "pages/cpopuppage.h"
#include "ui/cmdpopup.h"

namespace Orvik {

// A short message centred in a popup box; a tap on the box closes the page.
class CTextPopupPage : public CPopupPage<CMDPopup>
{
    Q_OBJECT

public:
    explicit CTextPopupPage(const QString& text, QWidget* pParent = nullptr);

private slots:
    void onPopupMouseReleased();
};

} // namespace Orvik

#endif
