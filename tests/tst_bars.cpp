// The main toolbar (tab buttons, media-player button, maximize icon) and the title bar.
#include "app/cmaintitle.h"
#include "app/cmaintoolbar.h"
#include "core/curldispatcher.h"
#include "tests/support/rendering.h"
#include "tests/support/testmain.h"
#include "ui/cmdlabel.h"
#include "ui/cmdtoolbutton.h"

#include <QSignalSpy>

using namespace Orvik;

namespace {

using Test::imageOf;

// Renders the icon at the button's icon size in the given mode and state, converted to ARGB32 like
// imageOf, so that QCOMPARE compares pixels.
QImage paintedIcon(const QToolButton* button, QIcon::Mode mode, QIcon::State state)
{
    return button->icon().pixmap(button->iconSize(), mode, state).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

// The tests take the first CMDLabel child found as the label that shows the title's text or
// picture.
CMDLabel* titleLabel(const CMainTitle& title)
{
    return title.findChild<CMDLabel*>();
}

// The tests take the first button found as back and the second as full screen, in findChildren's
// order.
QList<CMDToolButton*> titleButtons(const CMainTitle& title)
{
    return title.findChildren<CMDToolButton*>();
}

} // namespace

class TestBars : public QObject
{
    Q_OBJECT

private slots:
    // One row for each of the five tab ids, the media player included.
    void toolbarButtonsReportTheirIds_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("library") << int(CMainToolbar::BUTTON_LIBRARY);
        QTest::newRow("media player") << int(CMainToolbar::BUTTON_MEDIAPLAYER);
        QTest::newRow("community") << int(CMainToolbar::BUTTON_COMMUNITY);
        QTest::newRow("radio") << int(CMainToolbar::BUTTON_RADIO);
        QTest::newRow("video") << int(CMainToolbar::BUTTON_VIDEO);
    }

    void toolbarButtonsReportTheirIds()
    {
        QFETCH(int, id);
        CMainToolbar toolbar(nullptr);
        toolbar.show();
        // The media-player button is enabled by hand, since the next tests show that a fresh one
        // ignores clicks.
        toolbar.button(CMainToolbar::BUTTON_MEDIAPLAYER)->setEnabled(true);
        QSignalSpy clicks(&toolbar, &CMainToolbar::onButtonClick);
        QTest::mouseClick(toolbar.button(id), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        // The signal's single argument is read back as a CMainToolbar::Button and must equal the
        // clicked id.
        QCOMPARE(clicks.at(0).at(0).value<CMainToolbar::Button>(), CMainToolbar::Button(id));
        QVERIFY(toolbar.button(id)->isChecked());
    }

    void exactlyOneTabButtonIsChecked()
    {
        CMainToolbar toolbar(nullptr);
        QVERIFY(toolbar.button(CMainToolbar::BUTTON_LIBRARY)->isChecked());
        QSignalSpy clicks(&toolbar, &CMainToolbar::onButtonClick);
        // checkButton moves the check from library to radio without emitting onButtonClick.
        toolbar.checkButton(CMainToolbar::BUTTON_RADIO);
        QVERIFY(toolbar.button(CMainToolbar::BUTTON_RADIO)->isChecked());
        QVERIFY(!toolbar.button(CMainToolbar::BUTTON_LIBRARY)->isChecked());
        QCOMPARE(clicks.count(), 0);

        // Ids -1 and 5 match no button: button() returns null for them, and the radio check stays
        // where it was.
        toolbar.checkButton(-1);
        toolbar.checkButton(5);
        QVERIFY(!toolbar.button(-1));
        QVERIFY(!toolbar.button(5));
        QVERIFY(toolbar.button(CMainToolbar::BUTTON_RADIO)->isChecked());
    }

    void mediaPlayerButtonWaitsForTheFirstPlayerUrl()
    {
        CMainToolbar toolbar(nullptr);
        toolbar.show();
        CMDToolButton* mediaPlayer = toolbar.button(CMainToolbar::BUTTON_MEDIAPLAYER);
        QSignalSpy clicks(&toolbar, &CMainToolbar::onButtonClick);
        QTest::mouseClick(mediaPlayer, Qt::LeftButton);
        // A click on a fresh toolbar's media-player button emits nothing and leaves it unchecked.
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!mediaPlayer->isChecked());

        // A hideevent address leaves the button disabled, while the first mediaplayer address
        // enables it; after that, a click counts like any tab's.
        CUrlDispatcher::getInstance()->dispatch(QStringLiteral("app://event/hideevent"));
        QVERIFY(!mediaPlayer->isEnabled());
        CUrlDispatcher::getInstance()->dispatch(QStringLiteral("mediaplayer://playaudio"));
        QVERIFY(mediaPlayer->isEnabled());
        QTest::mouseClick(mediaPlayer, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(mediaPlayer->isChecked());
    }

    void toolbarShowsTheRightPictures()
    {
        CMainToolbar toolbar(nullptr);
        CMDToolButton* library = toolbar.button(CMainToolbar::BUTTON_LIBRARY);
        // The checked (On) state shows the highlighted library picture and the unchecked state the
        // plain one.
        QCOMPARE(paintedIcon(library, QIcon::Normal, QIcon::On), imageOf(QStringLiteral("tab_library_hl.png")));
        QCOMPARE(paintedIcon(library, QIcon::Normal, QIcon::Off), imageOf(QStringLiteral("tab_library.png")));
        // The media player is compared in the Disabled mode, the state it starts in.
        QCOMPARE(paintedIcon(toolbar.button(CMainToolbar::BUTTON_MEDIAPLAYER), QIcon::Disabled, QIcon::Off),
                 imageOf(QStringLiteral("tab_audio_player.png")));

        // The maximize button is taken as the last CMDToolButton child found.
        auto* maximize = toolbar.findChildren<CMDToolButton*>().last();
        QCOMPARE(paintedIcon(maximize, QIcon::Normal, QIcon::Off),
                 imageOf(QStringLiteral("tab_full_screen_on.png")));
        // A fresh toolbar shows the full_screen_on picture, and setMaximizeIcon(false) swaps it
        // for full_screen_off.
        toolbar.setMaximizeIcon(false);
        QCOMPARE(paintedIcon(maximize, QIcon::Normal, QIcon::Off),
                 imageOf(QStringLiteral("tab_full_screen_off.png")));
        QSignalSpy maximizeClicks(&toolbar, &CMainToolbar::onButtonMaximizeClick);
        // Shown before the click, as in the other click tests.
        toolbar.show();
        QTest::mouseClick(maximize, Qt::LeftButton);
        QCOMPARE(maximizeClicks.count(), 1);
    }

    void toolbarIsAsWideAsItsButtonsAndMargins()
    {
        CMainToolbar toolbar(nullptr);
        // The expected width is a margin of 4, one 60-pixel button column and a margin of 6.
        QCOMPARE(toolbar.sizeHint().width(), 4 + 60 + 6);
        CMDToolButton* library = toolbar.button(CMainToolbar::BUTTON_LIBRARY);
        QCOMPARE(library->sizeHint(), QSize(60, 60));
        // NoFocus keeps a tap from taking keyboard focus.
        QCOMPARE(library->focusPolicy(), Qt::NoFocus);
    }

    void titleTextIsShownLiterally_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("labelText");
        // The title is wrapped in white bold markup and escaped first. So "%1" is never
        // substituted, and <, >, & and the double quote become entities rather than formatting.
        QTest::newRow("plain") << QStringLiteral("Library")
                               << QStringLiteral("<font color='white'><b>Library</b></font>");
        QTest::newRow("percent") << QStringLiteral("100% %1 hits")
                                 << QStringLiteral("<font color='white'><b>100% %1 hits</b></font>");
        QTest::newRow("mark-up") << QStringLiteral("<i>Tom & \"Jerry\"</i>")
                                 << QStringLiteral("<font color='white'><b>&lt;i&gt;Tom &amp; "
                                                   "&quot;Jerry&quot;&lt;/i&gt;</b></font>");
    }

    void titleTextIsShownLiterally()
    {
        QFETCH(QString, title);
        QFETCH(QString, labelText);
        CMainTitle bar(nullptr);
        bar.setTitle(title);
        QCOMPARE(titleLabel(bar)->text(), labelText);
    }

    void titleShowsAPictureInsteadOfText()
    {
        CMainTitle bar(nullptr);
        QPixmap picture(30, 20);
        picture.fill(Qt::red);
        bar.setIcon(picture);
        // A 30 x 20 picture replaces the text and keeps its own size.
        QCOMPARE(titleLabel(bar)->pixmap(Qt::ReturnByValue).size(), QSize(30, 20));
    }

    void titleButtonsReportClicksAndHide()
    {
        CMainTitle bar(nullptr);
        // Shown at 400 wide and at the hinted height, so that the layout settles before the height
        // is checked.
        bar.resize(400, bar.sizeHint().height());
        bar.show();
        // The expected height is 6 above and 6 below the larger of 40 and the font's line height:
        // with a 17-pixel font, 6 + 40 + 6 = 52.
        QCOMPARE(bar.height(), 6 + qMax(40, bar.fontMetrics().height()) + 6);
        QSignalSpy backClicks(&bar, &CMainTitle::onButtonBackClicked);
        QSignalSpy fullScreenClicks(&bar, &CMainTitle::onBtnFullScreenClicked);
        const QList<CMDToolButton*> buttons = titleButtons(bar);
        // Exactly two buttons, back and full screen, and each click reaches its own signal once.
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QCOMPARE(backClicks.count(), 1);
        QCOMPARE(fullScreenClicks.count(), 1);

        // Hiding both buttons must hide the same widgets that were clicked.
        bar.setBackButtonVisible(false);
        bar.setFullScreenButtonVisible(false);
        QVERIFY(buttons.at(0)->isHidden());
        QVERIFY(buttons.at(1)->isHidden());
    }

    void titleStaysCentredBetweenTheVisibleButtons()
    {
        CMainTitle bar(nullptr);
        bar.resize(400, bar.sizeHint().height());
        bar.setTitle(QStringLiteral("Centre"));
        bar.setBackButtonVisible(false);
        bar.show();
        // Lets pending layout events run before geometries are read.
        QTest::qWait(0);
        CMDLabel* label = titleLabel(bar);
        const QWidget* fullScreen = titleButtons(bar).at(1);
        const int leftRoom = label->geometry().left() - bar.contentsRect().left();
        // QRect::right() is left + width - 1, hence the - 1. A label spanning 100 to 299 beside a
        // button at 330 leaves 330 - 299 - 1 = 30 pixels.
        const int rightRoom = fullScreen->geometry().left() - label->geometry().right() - 1;
        // The layout's spacing stands once more on the side of the visible button.
        QVERIFY2(qAbs(leftRoom - rightRoom) <= bar.layout()->spacing(),
                 qPrintable(QStringLiteral("%1 vs %2").arg(leftRoom).arg(rightRoom)));
    }
};

// Expands to main(), which runs a scenario when started as one and otherwise runs TestBars under a
// QApplication with a temporary HOME.
MELODARA_TEST_MAIN(TestBars)
#include "tst_bars.moc"
