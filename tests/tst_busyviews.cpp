// The busy-indicating views: the list, the text view and the web view refuse input while busy
// and paint the busy indicator; the list shows a message when it has no rows.
#include "tests/support/finger.h"
#include "tests/support/rendering.h"
#include "tests/support/testmain.h"
#include "ui/cmdlistview.h"
#include "ui/cmdtextedit.h"
#include "ui/cmdwebview.h"
#include "ui/cmdwidget.h"
#include "ui/uiresources.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QWebFrame>

#include <memory>

using namespace Orvik;

namespace {

using Test::UNDERLAY;
// Black at alpha 150 of 255, laid over the whole busy list before the indicator is drawn. The text
// view gets no such dimming: its busy image is the idle image plus the indicator alone.
const QColor BUSY_DIMMING(0, 0, 0, 150);

using Test::renderOver;

// The busy indicator centred on the image, as the widget base draws it.
QImage withIndicator(QImage image)
{
    // A bare CMDWidget of the same size is set busy and rendered straight onto this copy of the
    // image. Whatever the base draws for the busy state therefore lands over the pixels already
    // there, and the views are expected to paint exactly the same.
    CMDWidget indicator;
    indicator.resize(image.size());
    indicator.showProgress(true);
    indicator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The image comes by value, so the caller's copy stays as it was. The temporary QPainter is
// destroyed at the end of the statement, which ends painting before the image is returned.
QImage dimmed(QImage image)
{
    QPainter(&image).fillRect(image.rect(), BUSY_DIMMING);
    return image;
}

// Gives "Song 0" up to "Song count-1". A count of 0 gives an empty list, which the empty-list
// tests rely on.
QStringList rows(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Song %1").arg(i);
    return list;
}

// Rows as high as a tenth of the view's width.
class WidthDependentDelegate : public QStyledItemDelegate
{
public:
    // The view becomes the Qt parent of the delegate and so deletes it. The pointer is kept so
    // that sizeHint can read the view's current width.
    explicit WidthDependentDelegate(QWidget* pView)
        : QStyledItemDelegate(pView)
        , m_pView(pView)
    {
    }

    // Ignores the option and the index, so every row has the same height. At a width of 300 rows
    // are 30 high, so the third row (index 2) starts at 60. At 500 they are 50 high and it starts
    // at 100.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(10, m_pView->width() / 10);
    }

private:
    QWidget* m_pView;
};

// Counts the key releases that reach it from its children.
class KeyReleaseCounter : public QWidget
{
public:
    int releases = 0;

protected:
    // Counts every key release that reaches this widget, including one that a child leaves
    // unhandled and Qt passes on to its parent.
    void keyReleaseEvent(QKeyEvent*) override { ++releases; }
};

// The view is longer than it shows.
template <class View>
void refusesADragWhileBusy(View& view)
{
    // Drags 100 pixels up from y 130 to y 30, then waits for the viewport to come to rest, so the
    // scroll value read afterwards is final.
    const auto dragUp = [&view] {
        Test::Finger::drag(view.viewport(), QPoint(100, 130), QPoint(100, 30),
                           Test::Finger::Lift::AFTER_REST);
        QVERIFY(Test::Finger::waitUntilAtRest(view.viewport()));
    };
    view.showProgress(true);
    dragUp();
    // While busy, the drag must leave the view at the top.
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    view.showProgress(false);
    dragUp();
    // Once idle, the same drag scrolls by exactly its own length of 100 pixels.
    QCOMPARE(view.verticalScrollBar()->value(), 100);
}

} // namespace

class TestBusyViews : public QObject
{
    Q_OBJECT

private:
    // The model is declared before the view, so the view is destroyed first and never outlives the
    // model it points at.
    struct ListFixture
    {
        QStringListModel model;
        CMDListView view;
    };

    // The fixture is handed out on the heap because the view keeps the address of the model.
    // Moving the struct itself would leave the view pointing at a stale model. The empty text is
    // set before the model, and the view is shown at 200 x 150.
    std::unique_ptr<ListFixture> shownList(int rowCount, const QString& emptyText = QString())
    {
        auto fixture = std::make_unique<ListFixture>();
        fixture->model.setStringList(rows(rowCount));
        fixture->view.setEmptyText(emptyText);
        fixture->view.setModel(&fixture->model);
        fixture->view.resize(200, 150);
        fixture->view.show();
        return fixture;
    }

private slots:
    void initTestCase()
    {
        initUiResources();
    }

    void busyListRefusesInput_data()
    {
        // Gesture codes: 0 is a tap, 1 a double tap, and 2 a long press delivered as a
        // context-menu event.
        QTest::addColumn<int>("gesture");
        QTest::newRow("tap") << 0;
        QTest::newRow("double tap") << 1;
        QTest::newRow("long press") << 2;
    }

    void busyListRefusesInput()
    {
        QFETCH(int, gesture);
        auto list = shownList(3);
        CMDListView& view = list->view;
        // With CustomContextMenu, a context-menu event makes the view emit
        // customContextMenuRequested, which the spy can count, instead of opening a menu.
        view.setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy clicked(&view, &QAbstractItemView::clicked);
        QSignalSpy doubleClicked(&view, &QAbstractItemView::doubleClicked);
        QSignalSpy menu(&view, &QWidget::customContextMenuRequested);
        // The centre of the second row, so every gesture lands on a real item.
        const QPoint row = view.visualRect(list->model.index(1, 0)).center();
        const auto act = [&] {
            if (gesture == 0) {
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row);
            } else if (gesture == 1) {
                QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row);
            } else {
                // A mouse-reason context-menu event sent straight to the viewport, with its
                // position also mapped to global coordinates.
                QContextMenuEvent press(QContextMenuEvent::Mouse, row, view.viewport()->mapToGlobal(row));
                QApplication::sendEvent(view.viewport(), &press);
            }
        };
        // Sums every kind of response: clicks, double clicks, menu requests and selected rows.
        // Each gesture triggers different ones, so the idle check only needs the total to be above
        // zero.
        const auto reactions = [&] {
            return clicked.count() + doubleClicked.count() + menu.count()
                   + view.selectionModel()->selectedIndexes().count();
        };

        view.showProgress(true);
        act();
        QCOMPARE(reactions(), 0);
        view.showProgress(false);
        act();
        QVERIFY(reactions() > 0);
    }

    // A finger drag on a busy view moves nothing; once the view is idle, the same drag scrolls.
    void busyViewsRefuseADrag_data()
    {
        QTest::addColumn<bool>("textView");
        QTest::newRow("list") << false;
        QTest::newRow("text view") << true;
    }

    void busyViewsRefuseADrag()
    {
        QFETCH(bool, textView);
        if (textView) {
            // Forty lines make the document taller than the 150-pixel view, so the 100-pixel drag
            // in refusesADragWhileBusy can actually scroll.
            CMDTextEdit text;
            text.setReadOnly(true);
            text.setPlainText(rows(40).join(QLatin1Char('\n')));
            text.resize(200, 150);
            text.show();
            refusesADragWhileBusy(text);
        } else {
            // The temporary fixture lives until the end of the full expression, so the model and
            // view stay alive for the whole call.
            refusesADragWhileBusy(shownList(40)->view);
        }
    }

    void busyListDimsRowsUnderIndicator()
    {
        // Three rows and an empty text are given; with rows present the text must not be drawn.
        auto list = shownList(3, QStringLiteral("No songs found"));
        const QImage idle = renderOver(list->view);
        list->view.showProgress(true);
        // The busy image must equal the idle image dimmed, with the indicator on top.
        QCOMPARE(renderOver(list->view), withIndicator(dimmed(idle)));
        list->view.showProgress(false);
        // Dropping the busy state must bring back the idle image pixel for pixel.
        QCOMPARE(renderOver(list->view), idle);
    }

    void emptyListShowsItsText()
    {
        const QString text = QStringLiteral("No Locations Found. Try another place name, or check "
                                            "the spelling of the one you gave.");
        auto list = shownList(0, text);
        // The expected image is built by hand: the underlay, then white word-wrapped text,
        // top-aligned and centred, in a rect inset 20 pixels on each side. For a 200 x 150 view
        // that rect is 160 x 110.
        QImage expected(list->view.size(), QImage::Format_ARGB32);
        expected.fill(UNDERLAY);
        {
            QPainter painter(&expected);
            painter.setFont(list->view.font());
            painter.setPen(Qt::white);
            painter.drawText(QRect(20, 20, 160, 110), Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap,
                             text);
        }
        QCOMPARE(renderOver(list->view), expected);
        // Checks that the text is wider than the 160-pixel box, so the comparison above really
        // covered wrapping.
        QVERIFY(QFontMetrics(list->view.font()).horizontalAdvance(text) > 160);  // it wraps

        // While busy the message is gone: only the dimmed underlay with the indicator shows.
        list->view.showProgress(true);
        QImage blank(list->view.size(), QImage::Format_ARGB32);
        blank.fill(UNDERLAY);
        QCOMPARE(renderOver(list->view), withIndicator(dimmed(blank)));
    }

    void emptyTextNeverShownWithRowsOrWhenEmpty()
    {
        auto withRows = shownList(2, QStringLiteral("No songs found"));
        const QImage rowsOnly = renderOver(withRows->view);
        // With rows present, clearing the text changes nothing, because the text was not drawn to
        // begin with.
        withRows->view.setEmptyText(QString());
        QCOMPARE(renderOver(withRows->view), rowsOnly);

        // No rows and no text: only the underlay.
        auto noText = shownList(0);
        QImage blank(noText->view.size(), QImage::Format_ARGB32);
        blank.fill(UNDERLAY);
        QCOMPARE(renderOver(noText->view), blank);
    }

    void listLaysRowsOutAgainWhenResized()
    {
        auto list = shownList(3);
        CMDListView& view = list->view;
        // The view becomes the delegate's parent and owns it.
        view.setItemDelegate(new WidthDependentDelegate(&view));
        view.resize(300, 150);
        // Lets the pending relayout run before row geometry is read.
        QCoreApplication::processEvents();
        const QModelIndex third = list->model.index(2, 0);
        // 300 / 10 = 30 per row, so row 2 starts at 60.
        QCOMPARE(view.visualRect(third).top(), 60);
        view.resize(500, 150);
        QCoreApplication::processEvents();
        // 500 / 10 = 50 per row, so row 2 must have moved down to 100.
        QCOMPARE(view.visualRect(third).top(), 100);
    }

    void busyTextViewDropsKeysAndTaps()
    {
        // The edit is a child of the counter, so any key release it leaves unhandled is counted
        // there.
        KeyReleaseCounter parent;
        auto* pEdit = new CMDTextEdit(&parent);
        pEdit->setPlainText(QStringLiteral("lyric line"));
        pEdit->resize(200, 100);
        parent.resize(200, 100);
        parent.show();
        // Right of the end of the line: a tap there puts the cursor at the end.
        const QPoint pastLineEnd(190, pEdit->cursorRect().center().y());

        // While busy, the key press and the tap are both dropped: the text is unchanged, the
        // cursor stays at 0, and no release reaches the parent.
        pEdit->showProgress(true);
        QTest::keyClick(pEdit, Qt::Key_X);
        QTest::mouseClick(pEdit->viewport(), Qt::LeftButton, {}, pastLineEnd);
        QCOMPARE(pEdit->toPlainText(), QStringLiteral("lyric line"));
        QCOMPARE(pEdit->textCursor().position(), 0);
        QCOMPARE(parent.releases, 0);

        pEdit->showProgress(false);
        QTest::mouseClick(pEdit->viewport(), Qt::LeftButton, {}, pastLineEnd);
        // 10 is the length of "lyric line", that is, its end.
        QCOMPARE(pEdit->textCursor().position(), 10);
        QTest::keyClick(pEdit, Qt::Key_X);
        // The x goes in at position 10 because the earlier tap moved the cursor there.
        QCOMPARE(pEdit->toPlainText(), QStringLiteral("lyric linex"));
        QCOMPARE(parent.releases, 1);  // the text edit passes the release on
    }

    void busyTextViewShowsIndicatorOverText()
    {
        CMDTextEdit edit;
        edit.setPlainText(QStringLiteral("lyric line"));
        edit.resize(200, 100);
        edit.show();
        const QImage idle = renderOver(edit);
        edit.showProgress(true);
        QCOMPARE(renderOver(edit), withIndicator(idle));
        edit.showProgress(false);
        QCOMPARE(renderOver(edit), idle);
    }

    void webViewStartsBlackAndIsBusyWhileLoading()
    {
        CMDWebView view;
        view.resize(120, 80);
        view.show();
        // Waits until the view marks itself opaque, which is taken as the black page having
        // loaded.
        QTRY_VERIFY(view.testAttribute(Qt::WA_OpaquePaintEvent));  // the black page loaded
        const QImage page = renderOver(view);
        QCOMPARE(page.pixel(60, 40), qRgb(0, 0, 0));

        // The signals are emitted by hand, so the busy states can be tested without a real load.
        emit view.loadStarted();
        // While loading, the view is not opaque and shows the underlay with the indicator over it.
        QVERIFY(!view.testAttribute(Qt::WA_OpaquePaintEvent));
        QImage busy(view.size(), QImage::Format_ARGB32);
        busy.fill(UNDERLAY);
        QCOMPARE(renderOver(view), withIndicator(busy));

        // A failed load leaves the view non-opaque, yet it still shows the earlier black page.
        emit view.loadFinished(false);
        QVERIFY(!view.testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(renderOver(view), page);
        emit view.loadStarted();
        // Only a successful load makes the view opaque again.
        emit view.loadFinished(true);
        QVERIFY(view.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void busyWebViewIgnoresTapsButTakesKeys()
    {
        CMDWebView view;
        view.resize(120, 80);
        view.show();
        QSignalSpy finished(&view, &QWebView::loadFinished);
        // The page counts mousedown and keydown events in global JavaScript variables, so the test
        // can see what actually reached it.
        view.setHtml(QStringLiteral(
            "<html><body style='margin:0;height:100%'><script>var taps = 0, keys = 0;"
            "document.onmousedown = function() { taps++; };"
            "document.onkeydown = function() { keys++; };</script></body></html>"));
        QTRY_COMPARE(finished.count(), 1);
        QWebFrame* pFrame = view.page()->mainFrame();
        // Reads one of those global counters from the main frame as an int.
        const auto count = [pFrame](const char* name) {
            return pFrame->evaluateJavaScript(QLatin1String(name)).toInt();
        };

        // While busy, the tap must not reach the page but the key press must.
        view.showProgress(true);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(60, 40));
        QTest::keyClick(&view, Qt::Key_A);
        QCOMPARE(count("taps"), 0);
        QCOMPARE(count("keys"), 1);

        view.showProgress(false);
        // Once idle, the same tap reaches the page.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(60, 40));
        QCOMPARE(count("taps"), 1);
    }
};

MELODARA_TEST_MAIN(TestBusyViews)
#include "tst_busyviews.moc"
