#ifndef ORVIK_CLYRICSSEARCHPAGE_H
#define ORVIK_CLYRICSSEARCHPAGE_H

#include "pages/cpage.h"

namespace Orvik {

// TEMPORARY stand-in until the lyrics search pages are merged: only the constructor and the
// title that the community menu relies on.
class CLyricsSearchPage : public CPage
{
    Q_OBJECT

public:
    explicit CLyricsSearchPage(QWidget* parent);

    QString title() const override;
};

} // namespace Orvik

#endif
