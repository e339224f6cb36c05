/*
 * Clicks a row's centre on the viewport after scrolling to it; each QVERIFY stops the tap on a
 * missing view, an invalid row or a centre left outside the viewport.
 */
#include "tests/support/tap.h"

#include <QAbstractItemView>
#include <QTest>

namespace Orvik::Test {

void tapRow(QAbstractItemView* pView, int row)
{
    QVERIFY(pView);
    const QModelIndex index = pView->model()->index(row, 0);
    QVERIFY(index.isValid());
    pView->scrollTo(index);
    const QRect rowRect = pView->visualRect(index);
    QVERIFY(pView->viewport()->rect().contains(rowRect.center()));
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, rowRect.center());
}

} // namespace Orvik::Test
