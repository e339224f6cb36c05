/*
 * Builds the community tab at the fixture's page size and shows it, so that taps land on laid-out
 * rows.
 */
#include "tests/support/showncommunitytab.h"

#include "pages/cpage.h"
#include "tests/support/tap.h"

#include <QListWidget>

namespace Orvik::Test {

ShownCommunityTab::ShownCommunityTab()
{
    tab.resize(CommunityFixture::PAGE_SIZE);
    tab.show();
}

void ShownCommunityTab::tapRow(int row) const
{
    Test::tapRow(current()->findChild<QListWidget*>(), row);
}

} // namespace Orvik::Test
