#ifndef ORVIK_CVIDEOSEARCHPAGE_H
#define ORVIK_CVIDEOSEARCHPAGE_H

#include "pages/cpage.h"

namespace Orvik {

class CMDLineEdit;

// The video tab's form: an artist, a title and a Search button. Each search opens a page of the
// videos found; an empty search opens a notice instead.
class CVideoSearchPage : public CPage
{
    Q_OBJECT

public:
    explicit CVideoSearchPage(QWidget* parent = nullptr);

    QString title() const override;

private slots:
    void onBtnSearchClick();

private:
    bool createForm();

    CMDLineEdit* m_pArtistEdit = nullptr;
    CMDLineEdit* m_pTitleEdit = nullptr;
};

} // namespace Orvik

#endif
