#ifndef ORVIK_TEST_SHOWNCOMMUNITYTAB_H
#define ORVIK_TEST_SHOWNCOMMUNITYTAB_H

#include "app/ccommunitytab.h"
#include "tests/support/communityfixture.h"

namespace Orvik::Test {

// The community tab as the main window shows it.
struct ShownCommunityTab
{
    CCommunityTab tab{nullptr};

    ShownCommunityTab();

    CPage* current() const { return tab.currentPage(); }

    template <class T>
    T* currentAs() const
    {
        return qobject_cast<T*>(tab.currentPage());
    }

    // Taps a row of the current menu page as a finger would.
    void tapRow(int row) const;
    void openMapSelect() { tapRow(CommunityFixture::MAP_SELECT_ROW); }
};

} // namespace Orvik::Test

#endif
