// Popup pages: a message box over the shaded page below it in a tab, sized to its text within
// bounds, that leaves the tab on a tap once the tap is over.
#include "pages/ctextpopuppage.h"
#include "tests/support/pagetab.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"

#include <QPainter>
#include <QPointer>

using namespace Orvik;

namespace {

const QColor PAGE_COLOUR(40, 160, 90);
const QColor SHADE(0, 0, 0, 150);

// A page filled with one colour that can open pages on its tab.
class ColouredPage : public CPage
{
public:
    ColouredPage()
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, PAGE_COLOUR);
        setPalette(colours);
    }

    QString title() const override { return QStringLiteral("Search"); }
    void open(CPage* page) { emit showPage(page); }
};

QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

CMDLabel* messageLabel(CTextPopupPage* page)
{
    return page->popup() ? page->popup()->findChild<CMDLabel*>() : nullptr;
}

} // namespace

class TestPopupPages : public QObject
{
    Q_OBJECT

private slots:
    void popupShadesThePageBelowAroundItsBox()
    {
        auto* below = new ColouredPage;
        Test::PageTab tab(below);
        auto* popup = new CTextPopupPage(QStringLiteral("Nothing found"), below);
        below->open(popup);
        QCOMPARE(tab.currentPage(), popup);
        QVERIFY(below->isVisible());
        QCOMPARE(tab.title(), QString());
        QVERIFY(tab.hasBackAction());
        QVERIFY(!tab.isFullScreenAllowed());

        QImage expected = rendered(*below);
        QPainter(&expected).fillRect(expected.rect(), SHADE);
        const QImage shown = rendered(tab);
        const QRect box = popup->popup()->geometry();
        // Centred in the page area, below the page's invisible focus holder.
        const QPoint centre = QRect(QPoint(), Test::PAGE_AREA).center();
        QCOMPARE(box.center().x(), centre.x());
        QVERIFY(qAbs(box.center().y() - centre.y()) <= popup->layout()->spacing());
        QCOMPARE(shown.copy(0, 0, Test::PAGE_AREA.width(), box.top()), expected.copy(0, 0, Test::PAGE_AREA.width(), box.top()));
        QCOMPARE(shown.pixel(box.left() - 1, box.center().y()), expected.pixel(box.left() - 1, box.center().y()));
        QVERIFY(shown.pixel(box.center()) != expected.pixel(box.center()));
    }

    // The box is as small as its bounds allow while the text fits; a longer text widens it as
    // far as it needs, and a text too long for the greatest box fills that box.
    void boxFitsItsTextWithinBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QSize>("largest");
        QTest::addColumn<bool>("wholeText");
        const QString sentence = QStringLiteral("Nothing was found for this search. ");
        QTest::newRow("one word") << "Searching" << QSize(350, 150) << QSize(350, 150) << true;
        QTest::newRow("three lines") << "Please wait while your location is determined.\nIt may take up to 5 "
                                        "minutes.\nClick here to cancel."
                                     << QSize(350, 150) << QSize(350, 150) << true;
        QTest::newRow("text too tall for the least width grows wider")
            << sentence.repeated(13) << QSize(351, 150) << QSize(450, 250) << true;
        QTest::newRow("text too long for the greatest box fills it")
            << sentence.repeated(30) << QSize(450, 250) << QSize(450, 250) << false;
    }

    void boxFitsItsTextWithinBounds()
    {
        QFETCH(QString, text);
        QFETCH(QSize, smallest);
        QFETCH(QSize, largest);
        QFETCH(bool, wholeText);
        auto* below = new ColouredPage;
        Test::PageTab tab(below);
        auto* popup = new CTextPopupPage(text, below);
        below->open(popup);
        CMDLabel* label = messageLabel(popup);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        const QSize box = popup->popup()->size();
        QVERIFY2(box.expandedTo(smallest) == box && box.boundedTo(largest) == box,
                 qPrintable(QStringLiteral("box %1 x %2").arg(box.width()).arg(box.height())));
        QVERIFY(popup->popup()->rect().contains(label->geometry()));
        QCOMPARE(label->heightForWidth(label->width()) <= label->height(), wholeText);
        // No narrower box would have shown the whole text.
        if (wholeText && box.width() > smallest.width())
            QVERIFY(popup->popup()->heightForWidth(box.width() - 1) > largest.height());
    }

    // A tap closes the page once the tap is over; a second tap queued meanwhile, or Back before the
    // close, must not close the page below as well. A tap on the shade closes nothing.
    void tapOnTheBoxClosesThePageOnce_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("onShade");
        QTest::addColumn<bool>("backBeforeClose");
        QTest::addColumn<bool>("closed");
        QTest::newRow("tap") << 1 << false << false << true;
        QTest::newRow("double tap") << 2 << false << false << true;
        QTest::newRow("tap then back") << 1 << false << true << true;
        QTest::newRow("tap on the shade") << 1 << true << false << false;
    }

    void tapOnTheBoxClosesThePageOnce()
    {
        QFETCH(int, taps);
        QFETCH(bool, onShade);
        QFETCH(bool, backBeforeClose);
        QFETCH(bool, closed);
        auto* first = new ColouredPage;
        Test::PageTab tab(first);
        auto* below = new ColouredPage;
        first->open(below);
        QPointer<CTextPopupPage> popup = new CTextPopupPage(QStringLiteral("Nothing found"), below);
        below->open(popup);

        QWidget* target = onShade ? static_cast<QWidget*>(popup) : messageLabel(popup);
        for (int tap = 0; tap < taps; ++tap)
            QTest::mouseClick(target, Qt::LeftButton, {}, onShade ? QPoint(5, 5) : target->rect().center());
        QVERIFY(popup);
        if (backBeforeClose)
            tab.back();
        QCoreApplication::sendPostedEvents();

        QCOMPARE(popup.isNull(), closed);
        QCOMPARE(tab.count(), closed ? 2 : 3);
        QCOMPARE(tab.currentPage(), closed ? static_cast<CPage*>(below) : popup.data());
    }
};

MELODARA_TEST_MAIN(TestPopupPages)
#include "tst_popuppages.moc"
