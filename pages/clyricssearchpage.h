#ifndef ORVIK_CLYRICSSEARCHPAGE_H
#define ORVIK_CLYRICSSEARCHPAGE_H

#include "pages/cpage.h"

namespace Orvik {

class CMDLineEdit;

// The lyrics search form: a search by artist and/or title, and a search by a phrase of the
// lyric. Each search opens a page of its results; an empty search opens a notice instead.
class CLyricsSearchPage : public CPage
{
    Q_OBJECT

public:
    explicit CLyricsSearchPage(QWidget* parent = nullptr);

    QString title() const override;

private slots:
    void onBtnSearchClick();
    void onBtnSearchByPhraseClick();

private:
    bool createForm();
    bool addScrollArea(QWidget* pForm);

    CMDLineEdit* m_pArtistEdit = nullptr;
    CMDLineEdit* m_pTitleEdit = nullptr;
    CMDLineEdit* m_pPhraseEdit = nullptr;
};

} // namespace Orvik

#endif
