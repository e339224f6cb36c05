#ifndef ORVIK_TEST_MODELNOTICES_H
#define ORVIK_TEST_MODELNOTICES_H

#include <QStringList>

class QAbstractItemModel;

namespace Orvik {
class CAbstractListModelPrivate;
} // namespace Orvik

namespace Orvik::Test {

// What a model tells its views, in order: "started", "complete", "inserted 0-19", "removed 0-2",
// "changed 3-3". Qt's model tester checks the model as it stands after every change.
void record(CAbstractListModelPrivate* pModel, QStringList* pLog);

// The display text of every row.
QStringList rowTexts(const QAbstractItemModel& model);

} // namespace Orvik::Test

#endif
