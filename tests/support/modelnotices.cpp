/*
 * Logs a list model's fetch signals and row changes as short text entries in the order they are
 * emitted, and reads rows' display texts for comparison. record() attaches Qt's model tester and
 * connects each signal to a lambda writing into the caller's list.
 */
#include "tests/support/modelnotices.h"

#include "modelview/cabstractlistmodelprivate.h"

#include <QAbstractItemModelTester>

namespace Orvik::Test {

void record(CAbstractListModelPrivate* pModel, QStringList* pLog)
{
    // The tester is parented to the model, so the model owns it and it checks the model after
    // every change for as long as the model lives; failures are reported through QtTest.
    new QAbstractItemModelTester(pModel, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 pModel);
    // range("inserted", 0, 19) gives "inserted 0-19".
    const auto range = [](const char* what, int first, int last) {
        return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    };
    // The lambdas write through pLog whenever the model signals, so the list must stay valid as
    // long as the model can emit; using the model as context ends the connections with it.
    QObject::connect(pModel, &CAbstractListModelPrivate::fetchingStarted, pModel,
                     [pLog] { *pLog << QStringLiteral("started"); });
    QObject::connect(pModel, &CAbstractListModelPrivate::fetchingComplete, pModel,
                     [pLog] { *pLog << QStringLiteral("complete"); });
    QObject::connect(pModel, &QAbstractItemModel::rowsInserted, pModel,
                     [pLog, range](const QModelIndex&, int first, int last) {
                         *pLog << range("inserted", first, last);
                     });
    QObject::connect(pModel, &QAbstractItemModel::rowsRemoved, pModel,
                     [pLog, range](const QModelIndex&, int first, int last) {
                         *pLog << range("removed", first, last);
                     });
    // Only the rows are logged; the changed columns and roles are ignored.
    QObject::connect(pModel, &QAbstractItemModel::dataChanged, pModel,
                     [pLog, range](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         *pLog << range("changed", topLeft.row(), bottomRight.row());
                     });
}

QStringList rowTexts(const QAbstractItemModel& model)
{
    QStringList texts;
    // Column 0 in the display role, for every row the model reports now.
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

} // namespace Orvik::Test
