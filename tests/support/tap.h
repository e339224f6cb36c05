#ifndef ORVIK_TEST_TAP_H
#define ORVIK_TEST_TAP_H

class QAbstractItemView;

namespace Orvik::Test {

// Taps a row of a list as a finger would, once the list has scrolled it into sight. A list or a
// row that is not there fails the test.
void tapRow(QAbstractItemView* pView, int row);

} // namespace Orvik::Test

#endif
