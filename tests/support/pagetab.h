#ifndef ORVIK_TEST_PAGETAB_H
#define ORVIK_TEST_PAGETAB_H

#include "app/ctab.h"

#include <QSize>

namespace Orvik::Test {

// The size of the program's page area.
const QSize PAGE_AREA(800, 424);

// A tab holding the page under test as its first page, shown at the size of the page area.
class PageTab : public CTab
{
public:
    explicit PageTab(CPage* pFirstPage)
        : CTab(nullptr)
    {
        resize(PAGE_AREA);
        showPage(pFirstPage);
        show();
    }
};

} // namespace Orvik::Test

#endif
