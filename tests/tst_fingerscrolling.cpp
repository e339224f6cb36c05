// Finger scrolling: the program's lists, its lyric text view and its lyrics search form follow a
// dragging finger and go on moving after a flick; a tap opens the row under the finger, and a
// drag never opens anything.
#include "pages/clyricssearchpage.h"
#include "pages/cmenulistwidget.h"
#include "tests/support/finger.h"
#include "tests/support/testmain.h"
#include "ui/cmdlistview.h"
#include "ui/cmdtextedit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QStringListModel>

#include <memory>

using namespace Orvik;
namespace Finger = Test::Finger;
using Finger::Lift;

namespace {

enum class Kind
{
    LIST_VIEW,   // the program's lists: library, search results, radio
    MENU_LIST,   // the plain lists of the menu pages
    TEXT_VIEW,   // the lyric text view
    SEARCH_FORM  // the lyrics search form
};

const QSize VIEW_SIZE(200, 150);
// The lyrics search form is taller than this.
const QSize SHORT_PAGE_SIZE(400, 120);
constexpr int LINE_COUNT = 60;
constexpr int DRAG_DISTANCE = 80;
// Well within the time a flick goes on moving the content.
constexpr int FLICK_WATCH_MS = 100;

QStringList lines()
{
    QStringList list;
    for (int i = 0; i < LINE_COUNT; ++i)
        list << QStringLiteral("Song %1").arg(i);
    return list;
}

// One scrolling widget of the program, longer than its view, shown in a window of its own.
struct Shown
{
    std::unique_ptr<QWidget> pWindow;
    QAbstractScrollArea* pArea = nullptr;

    explicit Shown(Kind kind)
    {
        if (kind == Kind::LIST_VIEW) {
            auto* pView = new CMDListView;
            pView->setModel(new QStringListModel(lines(), pView));
            pArea = pView;
        } else if (kind == Kind::MENU_LIST) {
            pArea = new CMenuListWidget(lines(), nullptr);
        } else if (kind == Kind::TEXT_VIEW) {
            auto* pText = new CMDTextEdit;
            pText->setReadOnly(true);
            pText->setPlainText(lines().join(QLatin1Char('\n')));
            pArea = pText;
        }
        if (pArea) {
            pWindow.reset(pArea);
            pWindow->resize(VIEW_SIZE);
        } else {
            pWindow = std::make_unique<CLyricsSearchPage>();
            pWindow->resize(SHORT_PAGE_SIZE);
            pArea = pWindow->findChild<QScrollArea*>();
        }
        pWindow->show();
        QCoreApplication::processEvents();
    }

    QWidget* viewport() const { return pArea->viewport(); }
    QAbstractItemView* itemView() const { return qobject_cast<QAbstractItemView*>(pArea); }
    int position() const { return pArea->verticalScrollBar()->value(); }
    // A drag upwards from near the bottom of the view, which moves the content up.
    void dragUp(Lift lift, int holdMs = 0) const
    {
        const QPoint start(viewport()->width() / 2, viewport()->height() - 20);
        Finger::drag(viewport(), start, start - QPoint(0, DRAG_DISTANCE), lift, holdMs);
    }
};

// Counts the mouse releases that land on a widget inside the view: the second half of a click.
class ReleaseCounter : public QObject
{
public:
    explicit ReleaseCounter(QWidget* pViewport)
        : m_pViewport(pViewport)
    {
        qApp->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (pEvent->type() == QEvent::MouseButtonRelease && pWidget
            && (pWidget == m_pViewport || m_pViewport->isAncestorOf(pWidget))
            && pWidget->rect().contains(static_cast<QMouseEvent*>(pEvent)->pos()))
            ++count;
        return false;
    }

private:
    QWidget* m_pViewport;
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestFingerScrolling : public QObject
{
    Q_OBJECT

private slots:
    // The finger stops before it lifts, so the content stays where the finger took it. A press
    // held before the drag reaches the widget, and the drag takes it back.
    void dragMovesTheContentAndOpensNothing_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("holdMs");
        const std::pair<const char*, Kind> kinds[] = {{"list view", Kind::LIST_VIEW},
                                                      {"menu list", Kind::MENU_LIST},
                                                      {"text view", Kind::TEXT_VIEW},
                                                      {"search form", Kind::SEARCH_FORM}};
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s", name) << kind << 0;
            QTest::addRow("%s, press held first", name) << kind << Finger::LONG_PRESS_MS;
        }
    }

    void dragMovesTheContentAndOpensNothing()
    {
        QFETCH(Kind, kind);
        QFETCH(int, holdMs);
        const Shown shown(kind);
        ReleaseCounter releases(shown.viewport());

        shown.dragUp(Lift::AFTER_REST, holdMs);
        QVERIFY(Finger::waitUntilAtRest(shown.viewport()));
        QCOMPARE(shown.position(), DRAG_DISTANCE);
        QCOMPARE(releases.count, 0);
        if (QAbstractItemView* pView = shown.itemView())
            QVERIFY(pView->selectionModel()->selectedIndexes().isEmpty());
    }

    void tapOpensTheRowUnderTheFinger_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("holdMs");
        QTest::newRow("list view, quick tap") << Kind::LIST_VIEW << 0;
        QTest::newRow("list view, long tap") << Kind::LIST_VIEW << Finger::LONG_PRESS_MS;
        QTest::newRow("menu list, quick tap") << Kind::MENU_LIST << 0;
        QTest::newRow("menu list, long tap") << Kind::MENU_LIST << Finger::LONG_PRESS_MS;
    }

    // The row tapped after a drag is the one the drag brought under the finger.
    void tapOpensTheRowUnderTheFinger()
    {
        QFETCH(Kind, kind);
        QFETCH(int, holdMs);
        const Shown shown(kind);
        QAbstractItemView* pView = shown.itemView();
        const QPoint tapped(50, 40);
        const QModelIndex expected = pView->indexAt(tapped + QPoint(0, DRAG_DISTANCE));
        QVERIFY(expected.isValid());
        QSignalSpy clicked(pView, &QAbstractItemView::clicked);
        QSignalSpy doubleClicked(pView, &QAbstractItemView::doubleClicked);

        shown.dragUp(Lift::AFTER_REST);
        QVERIFY(Finger::waitUntilAtRest(shown.viewport()));
        Finger::tap(shown.viewport(), tapped, holdMs);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toModelIndex(), expected);
        QCOMPARE(doubleClicked.count(), 0);
        QCOMPARE(pView->selectionModel()->selectedIndexes(), QModelIndexList{expected});
    }

    void flickGoesOnAndATapCatchesIt_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("list view") << Kind::LIST_VIEW;
        QTest::newRow("menu list") << Kind::MENU_LIST;
    }

    // A tap on a moving list stops it where it is and opens nothing.
    void flickGoesOnAndATapCatchesIt()
    {
        QFETCH(Kind, kind);
        const Shown shown(kind);
        QSignalSpy clicked(shown.itemView(), &QAbstractItemView::clicked);

        shown.dragUp(Lift::AT_ONCE);
        QTest::qWait(FLICK_WATCH_MS);
        QVERIFY(shown.position() > DRAG_DISTANCE);
        QVERIFY(QScroller::hasScroller(shown.viewport()));
        QCOMPARE(QScroller::scroller(shown.viewport())->state(), QScroller::Scrolling);
        Finger::tap(shown.viewport(), QPoint(50, 40));
        const int caught = shown.position();
        QVERIFY(Finger::waitUntilAtRest(shown.viewport()));
        QTest::qWait(100);
        QCOMPARE(shown.position(), caught);
        QCOMPARE(clicked.count(), 0);
    }
};

MELODARA_TEST_MAIN(TestFingerScrolling)
#include "tst_fingerscrolling.moc"
