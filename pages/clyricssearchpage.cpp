#include "pages/clyricssearchpage.h"

namespace Orvik {

// TEMPORARY stand-in until the lyrics search pages are merged.
CLyricsSearchPage::CLyricsSearchPage(QWidget* parent)
    : CPage(parent)
{
}

QString CLyricsSearchPage::title() const
{
    return tr("Search in Melodara");
}

} // namespace Orvik
