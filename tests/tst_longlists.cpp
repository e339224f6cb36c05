// Long lists open at once: before its first page is painted, a list sizes only the rows of its
// first pass (and the lists whose rows are all one size, stations and videos, size one row for
// all), and the event loop then lays the other rows out, each in its place.
#include "modelview/cabstractlistmodel.h"
#include "modelview/cmdlistitemdelegate.h"
#include "pages/clyricssearchlistview.h"
#include "pages/cradiostationslistview.h"
#include "pages/cvideosearchlistview.h"
#include "protocol/clyricheader.h"
#include "protocol/cradiostationheader.h"
#include "protocol/cvideoheader.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/testmain.h"
#include "ui/cmdlistview.h"

#include <QScrollBar>
#include <QSet>

#include <memory>

using namespace Orvik;

namespace {

const int ROWS = 5000;
const QSize VIEW_SIZE(400, 300);
const int WAIT_MS = 20000;

enum Kind { LIBRARY, LYRICS, VIDEOS, STATIONS };

QString textOf(const QString& item) { return item; }
QString textOf(const CLyricHeader& item) { return item.getArtist() + QStringLiteral(" - ") + item.getTitle(); }
QString textOf(const CVideoHeader& item) { return item.getTitle(); }
QString textOf(const CRadioStationHeader& item) { return item.getName(); }

// The rows whose text or item a view has read.
struct RowsRead
{
    mutable QSet<int> rows;
};

// Rows of type T under the list framework's roles, noting each row a view reads.
template <class T>
class ReadCountingModel : public CAbstractListModel<T>, public RowsRead
{
public:
    explicit ReadCountingModel(const QList<T>& items)
        : CAbstractListModel<T>(true, nullptr)
    {
        this->replaceRows(items);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::UserRole)
            rows.insert(index.row());
        return CAbstractListModel<T>::data(index, role);
    }

protected:
    QString rowText(const T& item) const override { return textOf(item); }
};

// A list of ROWS rows, one line each, in the view the program shows it in.
struct LongList
{
    std::unique_ptr<QAbstractItemModel> pModel;
    const RowsRead* pRowsRead = nullptr;
    std::unique_ptr<QListView> pView;
};

// makeItem(text, row) makes the item of a row.
template <class T, class MakeItem>
LongList longList(std::unique_ptr<QListView> pView, MakeItem makeItem)
{
    QList<T> items;
    for (int row = 0; row < ROWS; ++row)
        items.append(makeItem(QStringLiteral("Slow rain %1").arg(row), row));
    auto pModel = std::make_unique<ReadCountingModel<T>>(items);
    pView->setModel(pModel.get());
    LongList list;
    list.pRowsRead = pModel.get();
    list.pModel = std::move(pModel);
    list.pView = std::move(pView);
    return list;
}

// The library pages' list: the list view and the plain row painter.
std::unique_ptr<QListView> libraryView()
{
    auto pView = std::make_unique<CMDListView>(QStringLiteral("No songs found"));
    pView->setItemDelegate(new CMDListItemDelegate(pView.get()));
    return pView;
}

// The lists of the search and radio pages bring their own row painter; their model is replaced.
LongList longList(int kind)
{
    switch (kind) {
    case LYRICS:
        return longList<CLyricHeader>(std::make_unique<CLyricsSearchListView>(),
                                      [](const QString& text, int) {
                                          return CLyricHeader(text, QStringLiteral("Ana"), QString());
                                      });
    case VIDEOS:
        return longList<CVideoHeader>(std::make_unique<CVideoSearchListView>(),
                                      [](const QString& text, int row) {
                                          return CVideoHeader(text, row, 3.5, QString::number(row),
                                                              QString(), QString(), QString());
                                      });
    case STATIONS:
        return longList<CRadioStationHeader>(
            std::make_unique<CRadioStationsListView>(), [](const QString& text, int row) {
                return CRadioStationHeader(text, row, 128, QStringLiteral("Jazz"), text, row);
            });
    default:
        return longList<QString>(libraryView(), [](const QString& text, int) { return text; });
    }
}

} // namespace

class TestLongLists : public QObject
{
    Q_OBJECT

private slots:
    void longListOpensAtOnceAndPlacesEveryRowAfterwards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("library") << int(LIBRARY);
        QTest::newRow("lyrics") << int(LYRICS);
        QTest::newRow("videos") << int(VIDEOS);
        QTest::newRow("stations") << int(STATIONS);
    }

    void longListOpensAtOnceAndPlacesEveryRowAfterwards()
    {
        QFETCH(int, kind);
        const LongList list = longList(kind);
        QListView& view = *list.pView;
        view.resize(VIEW_SIZE);
        view.show();
        view.grab();  // the first page painted

        const int rowsRead = list.pRowsRead->rows.size();
        QVERIFY2(rowsRead < ROWS / 10, qPrintable(QStringLiteral("%1 rows read").arg(rowsRead)));

        // Every row is one line high, so each stands one row height below the one before.
        const QModelIndex last = list.pModel->index(ROWS - 1, 0);
        QVERIFY(Test::waitUntil([&] { return view.visualRect(last).isValid(); }, WAIT_MS));
        const int rowHeight = view.visualRect(list.pModel->index(0, 0)).height();
        QVERIFY(rowHeight > 0);
        QCOMPARE(view.visualRect(last),
                 QRect(0, (ROWS - 1) * rowHeight, view.viewport()->width(), rowHeight));
        QTRY_COMPARE(view.verticalScrollBar()->maximum(),
                     ROWS * rowHeight - view.viewport()->height());
    }
};

MELODARA_TEST_MAIN(TestLongLists)
#include "tst_longlists.moc"
