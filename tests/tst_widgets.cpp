// The skinned widget family: backgrounds from skins or brushes, the busy indicator of the widget
// base, and each widget's own painting and behaviour.
#include "tests/support/rendering.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdpopup.h"
#include "ui/cmdprogressbar.h"
#include "ui/cmdpushbutton.h"
#include "ui/cmdstackedwidget.h"
#include "ui/cmdtoolbar.h"
#include "ui/cmdtoolbutton.h"
#include "ui/cmdwidget.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace Orvik;

namespace {

using Test::UNDERLAY;
// Fill colour set as a brush; also the colour expected wherever a skin cannot be used.
const QRgb BRUSH = qRgb(255, 0, 0);
// Size of one frame of the busy indicator strip.
const QSize FRAME_SIZE(40, 40);

using Test::renderOver;

// Opaque or translucent fill in ARGB32, the format that the rendered images are compared in.
QImage filled(const QSize& size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Draws the picture scaled into the target on a copy of the canvas; the painter is a temporary, so
// it ends before the copy is returned.
QImage withImageAt(QImage canvas, const QRect& target, const QImage& picture)
{
    QPainter(&canvas).drawImage(target, picture);
    return canvas;
}

// The first frame of the busy indicator strip.
QImage busyFrame()
{
    // The strip's first frame is its top-left 40 x 40 square; initTestCase checks that the file
    // loads.
    return QImage(CAnimation::PROGRESS_ANIMATION.fileName).copy(QRect(QPoint(0, 0), FRAME_SIZE));
}

// An opaque skin source of the given size whose content pixel (x, y) carries its place, marked to
// stretch its middle third.
QImage skinSource(int width, int height)
{
    // Row 0 and column 0 hold the stretch marks and stay transparent outside the middle thirds.
    // The content colour encodes x and y, so both sides must stay at 256 or less. For 30 x 24 the
    // row marks cover x = 10..19 and the column marks cover y = 8..15.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0);
    for (int y = 1; y < height; ++y)
        for (int x = 1; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0x80));
    for (int x = width / 3; x < 2 * width / 3; ++x)
        image.setPixel(x, 0, 0xff000000u);
    for (int y = height / 3; y < 2 * height / 3; ++y)
        image.setPixel(0, y, 0xff000000u);
    return image;
}

// A skin that cannot stretch: marks in row 0 only.
QImage skinSourceWithoutRows()
{
    // Clears the column marks, leaving only the row marks at x = 10..19.
    QImage image = skinSource(30, 30);
    for (int y = 1; y < 30; ++y)
        image.setPixel(0, y, 0);
    return image;
}

// A widget of the skinned family behind a uniform face for the table of classes.
struct Skinned
{
    // Owns the widget; the two setters hold a raw pointer to it and may only be called while this
    // member still holds the widget.
    std::unique_ptr<QWidget> widget;
    std::function<void(const CSkin&)> setSkin;
    std::function<void(const QBrush&)> setBrush;
};
using SkinnedFactory = std::function<Skinned()>;

// Copies the constructor arguments into the factory, so each call builds a new widget with the
// same arguments.
template <class Widget, class... Args>
SkinnedFactory skinnedFactory(Args... args)
{
    return [=] {
        auto* pWidget = new Widget(args...);
        return Skinned{std::unique_ptr<QWidget>(pWidget),
                       [pWidget](const CSkin& skin) { pWidget->setSkin(skin); },
                       [pWidget](const QBrush& brush) { pWidget->setBrush(brush); }};
    };
}

// A page that asks for its own removal and goes on using itself afterwards, as pages do.
class SelfClosingPage : public QWidget
{
    Q_OBJECT

public:
    // Emits before setting the member, so a slot connected directly runs first; the write
    // afterwards then touches the page after its removal, which requires removal to leave the
    // deletion for later.
    void close()
    {
        emit closeRequested();
        m_closing = true;
    }

signals:
    void closeRequested();

private:
    bool m_closing = false;
};

} // namespace

// Lets QFETCH carry factories in the test table.
Q_DECLARE_METATYPE(SkinnedFactory)

class TestWidgets : public QObject
{
    Q_OBJECT

private:
    // Holds the tool button images that toolButtonPicksImageByState writes.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Every busy indicator comparison depends on this frame; a null image would make them
        // meaningless.
        QVERIFY(!busyFrame().isNull());
    }

    // One row per class of the skinned family; the tool bar needs a direction.
    void skinnedBackgroundFromSkinOrBrush_data()
    {
        QTest::addColumn<SkinnedFactory>("factory");
        QTest::newRow("CMDWidget") << skinnedFactory<CMDWidget>();
        QTest::newRow("CMDLabel") << skinnedFactory<CMDLabel>();
        QTest::newRow("CMDStackedWidget") << skinnedFactory<CMDStackedWidget>();
        QTest::newRow("CMDToolBar") << skinnedFactory<CMDToolBar>(QBoxLayout::LeftToRight);
        QTest::newRow("CMDPopup") << skinnedFactory<CMDPopup>();
        QTest::newRow("CMDProgressBar") << skinnedFactory<CMDProgressBar>();
    }

    void skinnedBackgroundFromSkinOrBrush()
    {
        QFETCH(SkinnedFactory, factory);
        Skinned skinned = factory();
        QWidget& widget = *skinned.widget;
        widget.resize(60, 40);
        widget.show();
        // With no auto fill, a widget with neither skin nor brush paints nothing over the
        // underlay.
        QVERIFY(!widget.autoFillBackground());

        QCOMPARE(renderOver(widget), filled(widget.size(), UNDERLAY));
        skinned.setBrush(QColor(BRUSH));
        QCOMPARE(renderOver(widget), filled(widget.size(), BRUSH));

        const QImage source = skinSource(30, 24);
        skinned.setSkin(CSkin(source));
        // The skin is stretched to the widget's own size, and stretched again after a resize.
        QCOMPARE(renderOver(widget), CSkin(source, 60, 40).image());
        widget.resize(90, 33);
        QCOMPARE(renderOver(widget), CSkin(source, 90, 33).image());

        skinned.setSkin(CSkin(skinSourceWithoutRows()));
        // A skin without column marks cannot be used, and the widget shows the brush it already
        // had.
        QCOMPARE(renderOver(widget), filled(widget.size(), BRUSH));
    }

    // The frame sits at (size - 40) / 2 with the remainder truncated. 30 gives -5. 101 x 61 gives
    // (30, 10). For 29, -11 / 2 rounds toward zero to -5.
    void busyIndicatorCentredOnWidget_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("frameAt");
        QTest::newRow("smaller than the frame") << QSize(30, 30) << QPoint(-5, -5);
        QTest::newRow("odd margins") << QSize(101, 61) << QPoint(30, 10);
        QTest::newRow("narrow, odd overhang truncated") << QSize(29, 60) << QPoint(-5, 10);
    }

    void busyIndicatorCentredOnWidget()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, frameAt);
        CMDWidget widget;
        widget.setBrush(QColor(BRUSH));
        widget.resize(size);
        widget.show();
        const QImage idle = filled(size, BRUSH);
        const QImage busy = withImageAt(idle, QRect(frameAt, FRAME_SIZE), busyFrame());

        widget.showProgress(true);
        QCOMPARE(renderOver(widget), busy);
        // Showing progress twice gives the same image as once: still one frame.
        widget.showProgress(true);
        QCOMPARE(renderOver(widget), busy);
        widget.showProgress(false);
        QCOMPARE(renderOver(widget), idle);
    }

    void labelWritesWhiteUnderTheBusyIndicator()
    {
        CMDLabel label(QStringLiteral("Lyrics"));
        label.setBrush(Qt::black);
        label.resize(100, 40);
        label.show();
        const QImage text = renderOver(label);
        // Looks for any pixel that is bright in red and in blue on the black brush, meaning the
        // text is white.
        bool white = false;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x)
                white |= qRed(text.pixel(x, y)) > 200 && qBlue(text.pixel(x, y)) > 200;
        QVERIFY(white);

        label.showProgress(true);
        // The frame is centred at ((100 - 40) / 2, (40 - 40) / 2) = (30, 0) and drawn over the
        // text.
        QCOMPARE(renderOver(label), withImageAt(text, QRect(QPoint(30, 0), FRAME_SIZE), busyFrame()));
        label.showProgress(false);
        QCOMPARE(renderOver(label), text);
    }

    // The expected fills fit (value - minimum) x 200 / (maximum - minimum) + 1, capped at 200, and
    // 0 at the minimum or on an empty range. For example 50 of 100 gives 100 + 1 = 101. The long
    // track needs 1000000000 x 200, which is beyond int, yet it still gives 101.
    void progressBarFillsItsShareOfTheWidth_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("fill");
        QTest::newRow("at minimum") << 0 << 100 << 0 << 0;
        QTest::newRow("one step") << 0 << 100 << 1 << 3;
        QTest::newRow("half") << 0 << 100 << 50 << 101;
        QTest::newRow("one step short") << 0 << 100 << 99 << 199;
        QTest::newRow("at maximum, bounded") << 0 << 100 << 100 << 200;
        QTest::newRow("offset range") << -50 << 50 << 0 << 101;
        QTest::newRow("empty range") << 5 << 5 << 5 << 0;
        QTest::newRow("no value yet") << 0 << 100 << -1 << 0;
        QTest::newRow("milliseconds of a long track") << 0 << 2000000000 << 1000000000 << 101;
    }

    void progressBarFillsItsShareOfTheWidth()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, fill);
        CMDProgressBar bar;
        bar.setBrush(Qt::black);
        bar.resize(200, 12);
        bar.show();
        bar.setRange(minimum, maximum);
        // The "no value yet" row gives -1, below the minimum, so the bar keeps the value it had
        // when built.
        if (value >= minimum)
            bar.setValue(value);
        const QImage picture(QStringLiteral(":/res_app/img/list_item_bg.png"));
        // Checks the fill picture's size, since the expected image is that picture scaled into
        // fill x 12.
        QCOMPARE(picture.size(), QSize(151, 41));
        QCOMPARE(renderOver(bar), withImageAt(filled(bar.size(), qRgb(0, 0, 0)),
                                              QRect(0, 0, fill, 12), picture));
    }

    // Only a pressed button takes the highlighted skin and moves its text 2 px right and down;
    // being checked alone changes neither.
    void pushButtonPressedSkinAndTextShift_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("skinFile");
        QTest::addColumn<QRect>("textArea");
        const QString normal = QStringLiteral(":/res_app/img/btn_bg.png");
        const QString pressed = QStringLiteral(":/res_app/img/btn_bg_hl.png");
        QTest::newRow("up") << false << false << normal << QRect(0, 0, 120, 40);
        QTest::newRow("down") << true << false << pressed << QRect(2, 2, 118, 38);
        QTest::newRow("checked but up") << false << true << normal << QRect(0, 0, 120, 40);
    }

    void pushButtonPressedSkinAndTextShift()
    {
        QFETCH(bool, down);
        QFETCH(bool, checked);
        QFETCH(QString, skinFile);
        QFETCH(QRect, textArea);
        CMDPushButton button(QStringLiteral("Search"));
        button.setCheckable(true);
        button.resize(120, 40);
        button.show();
        button.setChecked(checked);
        button.setDown(down);

        const CSkin skin(skinFile, button.size());
        QVERIFY(skin.hasImage());
        // Built from the underlay, the skin stretched to 120 x 40, and white text centred in the
        // area for this row.
        QImage expected = filled(button.size(), UNDERLAY);
        {
            QPainter painter(&expected);
            painter.drawImage(0, 0, skin.image());
            painter.setFont(button.font());
            painter.setPen(Qt::white);
            painter.drawText(textArea, Qt::AlignCenter, button.text());
        }
        QCOMPARE(renderOver(button), expected);
    }

    // Pressed shows the checked image; being disabled outranks being checked.
    void toolButtonPicksImageByState_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QRgb>("shown");
        const QRgb normal = qRgb(255, 0, 0), checked = qRgb(0, 255, 0), disabled = qRgb(0, 0, 255);
        QTest::newRow("normal") << true << false << false << normal;
        QTest::newRow("checked") << true << true << false << checked;
        QTest::newRow("down") << true << false << true << checked;
        QTest::newRow("disabled") << false << false << false << disabled;
        QTest::newRow("checked but disabled") << false << true << false << disabled;
    }

    void toolButtonPicksImageByState()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(bool, down);
        QFETCH(QRgb, shown);
        const QString prefix = m_dir.path() + QLatin1Char('/');
        QVERIFY(filled(QSize(64, 48), qRgb(255, 0, 0)).save(prefix + QStringLiteral("n.png")));
        QVERIFY(filled(QSize(64, 48), qRgb(0, 255, 0)).save(prefix + QStringLiteral("c.png")));
        QVERIFY(filled(QSize(64, 48), qRgb(0, 0, 255)).save(prefix + QStringLiteral("d.png")));
        // The file names are relative to the prefix given as the last argument.
        const QIcon icon = CMDToolButton::createIcon(QStringLiteral("n.png"), QStringLiteral("c.png"),
                                                     QStringLiteral("d.png"), prefix);

        std::unique_ptr<CMDToolButton> button(CMDToolButton::create(icon, true, false, false));
        QVERIFY(button);
        QVERIFY(!button->parent());
        // The size hint equals the icon size, 64 x 48.
        QCOMPARE(button->sizeHint(), QSize(64, 48));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        button->setBrush(QColor(255, 255, 0));
        button->resize(100, 80);
        button->show();
        button->setChecked(checked);
        button->setDown(down);
        button->setEnabled(enabled);

        const QImage image = renderOver(*button);
        // The icon is centred in 100 x 80 at ((100 - 64) / 2, (80 - 48) / 2) = (18, 16), so its
        // last pixel is (81, 63) and (17, 15) still shows the yellow brush.
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 0));
        QCOMPARE(image.pixel(18, 16), shown);
        QCOMPARE(image.pixel(81, 63), shown);
        QCOMPARE(image.pixel(17, 15), qRgb(255, 255, 0));
    }

    void toolButtonOptions()
    {
        const QIcon icon(QPixmap::fromImage(filled(QSize(64, 48), BRUSH)));
        // With the later arguments left at their defaults the button is neither checkable nor
        // exclusive and takes focus.
        std::unique_ptr<CMDToolButton> plain(CMDToolButton::create(icon, true));
        QVERIFY(!plain->isCheckable());
        QVERIFY(!plain->autoExclusive());
        QVERIFY(plain->focusPolicy() != Qt::NoFocus);
        std::unique_ptr<CMDToolButton> tab(CMDToolButton::create(icon, true, true, false));
        QVERIFY(tab->isCheckable());
        QVERIFY(tab->autoExclusive());
    }

    void stackedWidgetPushesAndRemoves()
    {
        CMDStackedWidget stack;
        // Removing from an empty stack does nothing.
        stack.removeCurrentWidget();
        QCOMPARE(stack.count(), 0);

        QPointer<QWidget> first = new QWidget;
        QPointer<QWidget> second = new QWidget;
        stack.pushWidget(first);
        stack.pushWidget(second);
        QCOMPARE(stack.count(), 2);
        QCOMPARE(stack.currentWidget(), second.data());
        // Pushing makes the stack the page's parent and shows the newest page.
        QCOMPARE(second->parent(), &stack);

        stack.removeCurrentWidget();
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.currentWidget(), first.data());
        // The removed page goes away through deferred deletion, so it is gone once those events
        // are sent, while the page below stays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
        QVERIFY(first);
    }

    void pageMayAskForItsOwnRemoval()
    {
        CMDStackedWidget stack;
        QPointer<SelfClosingPage> page = new SelfClosingPage;
        // A direct connection, so the removal runs inside the page's own close().
        connect(page, &SelfClosingPage::closeRequested, &stack, &CMDStackedWidget::removeCurrentWidget);
        stack.pushWidget(page);
        page->close();
        // The stack drops the page at once, but it must not delete it at once: close() still
        // writes to it.
        QCOMPARE(stack.count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!page);
    }

    void toolBarLaysOutInItsDirection()
    {
        CMDToolBar bar(QBoxLayout::LeftToRight);
        auto* pFirst = new QWidget;
        auto* pSecond = new QWidget;
        for (QWidget* pButton : {pFirst, pSecond}) {
            pButton->setFixedSize(40, 30);
            bar.layout()->addWidget(pButton);
        }
        bar.resize(200, 200);
        bar.show();
        QVERIFY(pSecond->x() > pFirst->x());
        QCOMPARE(pSecond->y(), pFirst->y());

        bar.setDirection(QBoxLayout::BottomToTop);
        // Applies the new direction at once, without waiting for the event loop.
        bar.layout()->activate();
        QVERIFY(pSecond->y() < pFirst->y());
        QCOMPARE(pSecond->x(), pFirst->x());
    }

    void popupHasContentOverButtonRowAndReportsMouse()
    {
        CMDPopup popup;
        auto* pMain = qobject_cast<QVBoxLayout*>(popup.layout());
        QVERIFY(pMain);
        // The main layout holds the content layout, which takes all stretch, above a horizontal
        // button row.
        QCOMPARE(pMain->count(), 2);
        QCOMPARE(pMain->itemAt(0)->layout(), popup.contentLayout());
        QVERIFY(qobject_cast<QHBoxLayout*>(pMain->itemAt(1)->layout()));
        QCOMPARE(pMain->stretch(0), 1);
        QCOMPARE(pMain->stretch(1), 0);

        popup.resize(100, 100);
        popup.show();
        QSignalSpy pressed(&popup, &CMDPopup::onMousePressed);
        QSignalSpy released(&popup, &CMDPopup::onMouseReleased);
        QTest::mousePress(&popup, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 0);
        QTest::mouseRelease(&popup, Qt::LeftButton);
        QCOMPARE(released.count(), 1);
    }

    void lineEditIsLargerThanPlainOne()
    {
        const QString text = QStringLiteral("artist");
        CMDLineEdit edit(text);
        QLineEdit plain(text);
        // Empty or not, the edit's size hint is the plain QLineEdit's hint plus 7 x 7.
        QCOMPARE(edit.sizeHint(), plain.sizeHint() + QSize(7, 7));
        QCOMPARE(CMDLineEdit().sizeHint(), QLineEdit().sizeHint() + QSize(7, 7));
    }

    void lineEditWritesInWhite()
    {
        CMDLineEdit edit(QStringLiteral("MMMM"));
        edit.setFrame(false);
        edit.resize(150, 30);
        edit.show();
        // Drawn over black, so enough bright pixels can only come from white text.
        const QImage painted = renderOver(edit, qRgb(0, 0, 0));
        int whitePixels = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x)
                whitePixels += qGray(painted.pixel(x, y)) > 230 ? 1 : 0;
        }
        QVERIFY(whitePixels > 20);
    }

    void lineEditPaintsItsSkinUnderTheText()
    {
        CMDLineEdit edit;
        edit.setFrame(false);
        edit.resize(150, 30);
        edit.show();
        const CSkin skin(QStringLiteral(":/res_app/img/line_edit_bg.png"), edit.size());
        QVERIFY(skin.hasImage());
        // The line edit skin stretched to the edit's size covers the underlay entirely when there
        // is no text.
        QCOMPARE(renderOver(edit), withImageAt(filled(edit.size(), UNDERLAY), edit.rect(), skin.image()));
    }
};

MELODARA_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
