// The media player page's two strips, driven by fake players through the media manager: the
// buttons each kind of player offers, the play/pause picture per state, repeat and shuffle, the
// slider and times that follow the active player (long media included), seeking by the user, and
// the time texts.
#include "mediaplayer/cmediamanager.h"
#include "pages/cmediaplayerprogress.h"
#include "pages/cmediaplayertoolbar.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fakeplayers.h"
#include "tests/support/rendering.h"
#include "tests/support/testmain.h"
#include "ui/cmdtoolbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace Orvik;

namespace {

using PlayerType = CMediaManager::PlayerType;
using State = CMediaPlayer::State;

const QString SONG = QStringLiteral("file:///music/song.mp3");
// 200 seconds, shown as 03:20; with it each 2000 ms of position is one percent of the slider.
const int SONG_MS = 200000;
// Both strips are laid out at this width, so gaps, pixel positions and the slider's groove are
// measured at the page's size.
const int PAGE_WIDTH = 730;

CMediaManager* manager()
{
    return CMediaManager::getInstance();
}

Test::FakeMediaPlayer* fake(PlayerType type)
{
    return Test::fakePlayer(type);
}

Test::FakeMediaPlayer* activate(PlayerType type)
{
    // The manager is switched before the fake is returned, so whatever follows the active player
    // already follows this one when the caller drives it.
    manager()->setActivePlayer(type);
    return fake(type);
}

// Reaches the state through the player's own operations, so that the last step is announced.
void bringTo(Test::FakeMediaPlayer* player, State state)
{
    // Reset first, so a state left by an earlier test or row does not carry over into this one.
    player->reset();
    player->load(SONG);
    if (state == CMediaPlayer::STATE_LOADED)
        return;
    // For STATE_PLAYING neither branch below runs, and play() is the last step.
    player->play();
    if (state == CMediaPlayer::STATE_PAUSED)
        player->pause();
    else if (state == CMediaPlayer::STATE_STOPPED)
        player->stop();
}

void describe(Test::FakeMediaPlayer* player, int durationMs, bool seekable)
{
    CMediaMetadata& metadata = player->mutableMetadata();
    metadata.setDuration(durationMs);
    metadata.setSeekable(seekable ? CMediaMetadata::SEEKABLE_YES : CMediaMetadata::SEEKABLE_NO);
    // Both fields are set before the one notify() call, so listeners see duration and seekability
    // together.
    metadata.notify();
}

// A media under way at the position, ending in the state (the last change of state refreshes the
// progress bar).
void playAt(Test::FakeMediaPlayer* player, int durationMs, bool seekable, int positionMs, State state)
{
    bringTo(player, CMediaPlayer::STATE_PLAYING);
    describe(player, durationMs, seekable);
    // The seek comes before the pause, and the changes of state after it are what bring this
    // position into the progress bar; PLAYING adds play() so the final state is also reached by a
    // change.
    player->seek(positionMs);
    player->pause();
    if (state == CMediaPlayer::STATE_PLAYING)
        player->play();
}

using Test::imageOf;

// Off: the picture shown; On: the one for the checked or pressed look.
QImage shownIcon(const QToolButton* button, QIcon::State state = QIcon::Off)
{
    // Taken at the button's own icon size and converted to ARGB32 before it is compared with
    // imageOf's pictures.
    return button->icon().pixmap(button->iconSize(), QIcon::Normal, state).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

template <class Widget>
QList<Widget*> leftToRight(const QWidget& parent)
{
    QList<Widget*> children = parent.findChildren<Widget*>();
    // findChildren returns children in no order of position, so the sort by x makes an index a
    // place on screen, 0 being the leftmost.
    std::sort(children.begin(), children.end(),
              [](const Widget* a, const Widget* b) { return a->x() < b->x(); });
    return children;
}

void showAtPageWidth(QWidget& widget)
{
    // Only the width is forced; the height is the widget's own size hint.
    widget.resize(PAGE_WIDTH, widget.sizeHint().height());
    widget.show();
    // Waiting for exposure makes geometry and grab() reflect the shown layout.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

QString shownText(const QLabel* label)
{
    // Labels may carry markup; the plain text is what the user reads.
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

QList<int> percents(const QSignalSpy& spy)
{
    QList<int> values;
    // The first argument of each emission, the percent reported, in the order emitted.
    for (const QList<QVariant>& arguments : spy)
        values << arguments.first().toInt();
    return values;
}

} // namespace

class TestPlayerControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fakes are installed once for the whole run; every test below reaches them through
        // the manager.
        Test::installFakePlayers();
        QVERIFY(manager()->activePlayer());
    }

    void init()
    {
        // Each test starts with the audio fake active and reset.
        activate(CMediaManager::PLAYER_AUDIO)->reset();
    }

    void buttonsShowTheirPicturesAndReportTheirClicks_data()
    {
        // index is the button's place from the left, image its picture's file, button the value
        // its click reports.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("button");
        QTest::newRow("repeat") << 0 << "btn_repeat.png" << int(CMediaPlayerToolbar::BUTTON_REPEAT);
        QTest::newRow("shuffle") << 1 << "btn_shuffle.png" << int(CMediaPlayerToolbar::BUTTON_SHUFFLE);
        QTest::newRow("previous") << 2 << "btn_play_back.png" << int(CMediaPlayerToolbar::BUTTON_PREV);
        QTest::newRow("play/pause") << 3 << "btn_play.png" << int(CMediaPlayerToolbar::BUTTON_PLAYPAUSE);
        QTest::newRow("next") << 4 << "btn_play_forward.png" << int(CMediaPlayerToolbar::BUTTON_NEXT);
        QTest::newRow("video") << 5 << "btn_video.png" << int(CMediaPlayerToolbar::BUTTON_VIDEO);
    }

    void buttonsShowTheirPicturesAndReportTheirClicks()
    {
        QFETCH(int, index);
        QFETCH(QString, image);
        QFETCH(int, button);
        CMediaPlayerToolbar toolbar(nullptr);
        showAtPageWidth(toolbar);
        const QList<CMDToolButton*> buttons = leftToRight<CMDToolButton>(toolbar);
        // Six buttons at page width: repeat, shuffle, previous, play/pause, next and video, in
        // that order.
        QCOMPARE(buttons.size(), 6);
        CMDToolButton* pressed = buttons.at(index);
        QCOMPARE(shownIcon(pressed), imageOf(image));
        // With Qt::NoFocus a click on the button does not take the keyboard focus.
        QCOMPARE(pressed->focusPolicy(), Qt::NoFocus);

        QSignalSpy clicks(&toolbar, &CMediaPlayerToolbar::onButtonClick);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        // One click makes one report carrying the button's value, read back out of the QVariant.
        QCOMPARE(clicks.first().first().value<CMediaPlayerToolbar::Button>(),
                 CMediaPlayerToolbar::Button(button));
    }

    void toolbarLaysItsButtonsOutOnItsSkin()
    {
        CMediaPlayerToolbar toolbar(nullptr);
        showAtPageWidth(toolbar);
        const QList<CMDToolButton*> buttons = leftToRight<CMDToolButton>(toolbar);
        // Repeat and shuffle at the left edge, video at the right, the transport group between
        // two equal gaps.
        const int leftGap = buttons.at(2)->geometry().left() - buttons.at(1)->geometry().right();
        // Each gap runs from one button's right edge to the next one's left; the two may differ by
        // a pixel of rounding.
        const int rightGap = buttons.at(5)->geometry().left() - buttons.at(4)->geometry().right();
        QVERIFY2(qAbs(leftGap - rightGap) <= 1, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
        // A gap wider than a button shows the transport group standing apart from repeat and
        // shuffle.
        QVERIFY(leftGap > buttons.first()->width());

        // The skin's separator rows are drawn unscaled along the top edge, under the gaps too.
        const QImage skin = imageOf(QStringLiteral("player_toolbar_bg.png"));
        const QImage shown = toolbar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The middle of the left gap, where no button covers the background.
        const int gapX = buttons.at(1)->geometry().right() + leftGap / 2;
        // Toolbar rows 0 and 1 match the skin at (1, 1) and (1, 2), the skin's rows taken one
        // pixel in from its corner.
        QCOMPARE(shown.pixel(gapX, 0), skin.pixel(1, 1));
        QCOMPARE(shown.pixel(gapX, 1), skin.pixel(1, 2));
        // Half way down, the background is fully opaque.
        QCOMPARE(qAlpha(shown.pixel(gapX, toolbar.height() / 2)), 255);
    }

    void repeatAndShuffleExcludeEachOther_data()
    {
        QTest::addColumn<QString>("clicks");  // r: repeat, s: shuffle
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("shuffle");
        QTest::newRow("repeat") << "r" << true << false;
        QTest::newRow("shuffle") << "s" << false << true;
        // Clicks apply in order: in rs, shuffle turns repeat off, ending with shuffle alone.
        QTest::newRow("shuffle after repeat") << "rs" << false << true;
        QTest::newRow("repeat after shuffle") << "sr" << true << false;
        // A second click on the same button turns it off again.
        QTest::newRow("repeat off again") << "rr" << false << false;
        QTest::newRow("shuffle off again") << "ss" << false << false;
    }

    void repeatAndShuffleExcludeEachOther()
    {
        QFETCH(QString, clicks);
        QFETCH(bool, repeat);
        QFETCH(bool, shuffle);
        CMediaPlayerToolbar toolbar(nullptr);
        showAtPageWidth(toolbar);
        const QList<CMDToolButton*> buttons = leftToRight<CMDToolButton>(toolbar);
        QSignalSpy reported(&toolbar, &CMediaPlayerToolbar::onButtonClick);
        QList<CMediaPlayerToolbar::Button> expected;
        // Each letter clicks its button and records the value it must report, so the order of the
        // reports is checked as well.
        for (const QChar click : clicks) {
            const bool isRepeat = click == QLatin1Char('r');
            QTest::mouseClick(buttons.at(isRepeat ? 0 : 1), Qt::LeftButton);
            expected << (isRepeat ? CMediaPlayerToolbar::BUTTON_REPEAT : CMediaPlayerToolbar::BUTTON_SHUFFLE);
        }
        QCOMPARE(toolbar.isRepeat(), repeat);
        QCOMPARE(toolbar.isShuffle(), shuffle);
        QCOMPARE(reported.count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(reported.at(i).first().value<CMediaPlayerToolbar::Button>(), expected.at(i));
    }

    void buttonsFollowThePlayerKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("repeatAndShuffle");
        QTest::addColumn<bool>("video");
        QTest::newRow("audio") << int(CMediaManager::PLAYER_AUDIO) << true << true;
        QTest::newRow("web video") << int(CMediaManager::PLAYER_VIDEO) << true << false;
        QTest::newRow("radio") << int(CMediaManager::PLAYER_RADIO) << false << true;
    }

    void buttonsFollowThePlayerKind()
    {
        QFETCH(int, type);
        QFETCH(bool, repeatAndShuffle);
        QFETCH(bool, video);
        CMediaPlayerToolbar toolbar(nullptr);
        showAtPageWidth(toolbar);
        const QList<CMDToolButton*> buttons = leftToRight<CMDToolButton>(toolbar);
        // Repeat is turned on before the switch, to be checked after it.
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        // Switching first to another kind makes the final activation a real change, even for
        // audio, which init already made active: the radio row goes through video, the others
        // through radio.
        activate(type == CMediaManager::PLAYER_RADIO ? CMediaManager::PLAYER_VIDEO : CMediaManager::PLAYER_RADIO);
        activate(PlayerType(type));

        QCOMPARE(buttons.at(0)->isVisible(), repeatAndShuffle);
        QCOMPARE(buttons.at(1)->isVisible(), repeatAndShuffle);
        QCOMPARE(buttons.at(5)->isVisible(), video);
        // Previous, play/pause and next show for every kind.
        for (int transport = 2; transport <= 4; ++transport)
            QVERIFY(buttons.at(transport)->isVisible());
        // Hiding keeps the choice.
        QVERIFY(toolbar.isRepeat());
    }

    void playPausePictureFollowsThePlayer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("image");
        const int audio = CMediaManager::PLAYER_AUDIO;
        const int radio = CMediaManager::PLAYER_RADIO;
        QTest::newRow("audio stopped") << audio << int(CMediaPlayer::STATE_STOPPED) << "btn_play.png";
        // For audio, a loaded media already shows pause, as playing does.
        QTest::newRow("audio loaded") << audio << int(CMediaPlayer::STATE_LOADED) << "btn_pause.png";
        QTest::newRow("audio playing") << audio << int(CMediaPlayer::STATE_PLAYING) << "btn_pause.png";
        QTest::newRow("audio paused") << audio << int(CMediaPlayer::STATE_PAUSED) << "btn_play.png";
        QTest::newRow("web video playing") << int(CMediaManager::PLAYER_VIDEO)
                                           << int(CMediaPlayer::STATE_PLAYING) << "btn_pause.png";
        QTest::newRow("radio stopped") << radio << int(CMediaPlayer::STATE_STOPPED) << "btn_play.png";
        // For radio, every state but stopped shows stop instead of pause.
        QTest::newRow("radio loaded") << radio << int(CMediaPlayer::STATE_LOADED) << "btn_stop.png";
        QTest::newRow("radio playing") << radio << int(CMediaPlayer::STATE_PLAYING) << "btn_stop.png";
        QTest::newRow("radio paused") << radio << int(CMediaPlayer::STATE_PAUSED) << "btn_stop.png";
    }

    void playPausePictureFollowsThePlayer()
    {
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, image);
        CMediaPlayerToolbar toolbar(nullptr);
        showAtPageWidth(toolbar);
        CMDToolButton* playPause = leftToRight<CMDToolButton>(toolbar).at(3);
        // The toolbar exists before the player is switched and driven, so its picture must follow
        // those changes.
        bringTo(activate(PlayerType(type)), State(state));
        QCOMPARE(shownIcon(playPause), imageOf(image));
        // The checked picture is the same file with _hl before its extension: btn_play.png gives
        // btn_play_hl.png.
        QCOMPARE(shownIcon(playPause, QIcon::On), imageOf(image.chopped(4) + QStringLiteral("_hl.png")));
    }

    void progressFollowsThePlayer_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("seekable");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("total");
        const int playing = CMediaPlayer::STATE_PLAYING;
        const int sevenHours = 7 * 3600 * 1000;
        // The percent is position over duration: 100000 of 200000 is 50, and the times read 01:40
        // and 03:20.
        QTest::newRow("half way") << playing << SONG_MS << true << 100000 << true << 50 << "01:40" << "03:20";
        QTest::newRow("paused") << int(CMediaPlayer::STATE_PAUSED) << SONG_MS << true << 50000 << true << 25
                                << "00:50" << "03:20";
        // A media that cannot be sought disables the slider but still shows its place, 150000 of
        // 200000 being 75.
        QTest::newRow("cannot seek") << playing << SONG_MS << false << 150000 << false << 75 << "02:30" << "03:20";
        // Past the end the slider stops at 100 while the elapsed time, 04:10, is shown as it is.
        QTest::newRow("past the end") << playing << SONG_MS << true << 250000 << true << 100 << "04:10" << "03:20";
        // 95 % of seven hours is 23,940,000 ms, 06:39:00; multiplied by a hundred it lies beyond
        // the int range, yet 95 is expected.
        QTest::newRow("seven hours, late") << playing << sevenHours << true << sevenHours / 100 * 95 << true
                                           << 95 << "06:39:00" << "07:00:00";
        // With no positive duration the slider is disabled at 0 and the total reads 00:00.
        QTest::newRow("unknown duration") << playing << 0 << true << 5000 << false << 0 << "00:05" << "00:00";
        QTest::newRow("negative duration") << playing << -1 << true << 5000 << false << 0 << "00:05" << "00:00";
        // A negative position shows 00:00 and disables the slider although the media can be
        // sought.
        QTest::newRow("negative position") << playing << SONG_MS << true << -5000 << false << 0 << "00:00"
                                           << "03:20";
        // Only loaded, both times read 00:00 even though a duration was given.
        QTest::newRow("loaded") << int(CMediaPlayer::STATE_LOADED) << SONG_MS << true << 0 << false << 0
                                << "00:00" << "00:00";
    }

    void progressFollowsThePlayer()
    {
        QFETCH(int, state);
        QFETCH(int, duration);
        QFETCH(bool, seekable);
        QFETCH(int, position);
        QFETCH(bool, enabled);
        QFETCH(int, percent);
        QFETCH(QString, elapsed);
        QFETCH(QString, total);
        CMediaPlayerProgress progress(nullptr);
        showAtPageWidth(progress);
        QSignalSpy reported(&progress, &CMediaPlayerProgress::onProgressChanged);
        Test::FakeMediaPlayer* player = fake(CMediaManager::PLAYER_AUDIO);
        // A loaded media is described directly, since playAt would start it playing.
        if (state == CMediaPlayer::STATE_LOADED) {
            player->load(SONG);
            describe(player, duration, seekable);
        } else {
            playAt(player, duration, seekable, position, State(state));
        }

        auto* slider = progress.findChild<QSlider*>();
        // Sorted by x, the first label is the elapsed time and the last the total.
        const QList<QLabel*> labels = leftToRight<QLabel>(progress);
        QCOMPARE(slider->isEnabled(), enabled);
        QCOMPARE(slider->value(), percent);
        QCOMPARE(shownText(labels.first()), elapsed);
        QCOMPARE(shownText(labels.last()), total);
        QVERIFY(labels.first()->x() < slider->x() && slider->x() < labels.last()->x());
        // Following the player is not a choice of the user.
        QCOMPARE(reported.count(), 0);
    }

    void timesAreWhiteOnBlack()
    {
        CMediaPlayerProgress progress(nullptr);
        showAtPageWidth(progress);
        const QImage shown = progress.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The corner of the strip is opaque black.
        QCOMPARE(shown.pixel(1, 1), qRgb(0, 0, 0));
        for (const QLabel* label : progress.findChildren<QLabel*>()) {
            QCOMPARE(shownText(label), QStringLiteral("00:00"));
            // The label's area of the grab, searched below for at least one pure white pixel of
            // its text.
            const QImage text = shown.copy(label->geometry());
            bool white = false;
            for (int y = 0; y < text.height() && !white; ++y)
                for (int x = 0; x < text.width() && !white; ++x)
                    white = text.pixel(x, y) == qRgb(255, 255, 255);
            QVERIFY(white);
        }
    }

    void progressRefreshesEverySecondWhilePlaying()
    {
        // The strip is never shown: its refresh while playing must work off screen.
        CMediaPlayerProgress progress(nullptr);
        Test::FakeMediaPlayer* player = fake(CMediaManager::PLAYER_AUDIO);
        playAt(player, SONG_MS, true, 10000, CMediaPlayer::STATE_PLAYING);
        QLabel* elapsed = leftToRight<QLabel>(progress).first();
        // The seek alone makes no change of state; 00:30 must appear through the refresh within
        // the three seconds allowed.
        player->seek(30000);
        QVERIFY(Test::waitUntil([&] { return shownText(elapsed) == QLatin1String("00:30"); }, 3000));
        // 30000 of 200000 is 15 %.
        QCOMPARE(progress.findChild<QSlider*>()->value(), 15);

        player->pause();
        player->seek(60000);
        // While paused, a wait of 1.2 s, longer than one second, must pass without the later seek
        // reaching the elapsed time.
        Test::runEventLoop(1200);
        QCOMPARE(shownText(elapsed), QStringLiteral("00:30"));
    }

    void draggingReportsOnceOnRelease()
    {
        CMediaPlayerProgress progress(nullptr);
        showAtPageWidth(progress);
        Test::FakeMediaPlayer* player = fake(CMediaManager::PLAYER_AUDIO);
        playAt(player, SONG_MS, true, 20000, CMediaPlayer::STATE_PLAYING);
        auto* slider = progress.findChild<QSlider*>();
        // 20000 of 200000: the handle starts at 10 %, which is where the press below lands.
        QCOMPARE(slider->value(), 10);
        QSignalSpy reported(&progress, &CMediaPlayerProgress::onProgressChanged);

        // From the handle at 10 % to about 80 % of the groove.
        const QPoint handle(slider->width() / 10, slider->height() / 2);
        const QPoint target(slider->width() * 8 / 10, slider->height() / 2);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
        QVERIFY(slider->isSliderDown());
        // QTest's move carries no held button.
        QMouseEvent drag(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // The move carries the left button as held, which the slider needs in order to drag.
        QApplication::sendEvent(slider, &drag);
        const int chosen = slider->sliderPosition();
        // The handle follows the drag past 60 although nothing is reported yet.
        QVERIFY2(chosen > 60, qPrintable(QString::number(chosen)));

        // The times go on while the user holds the handle, but the handle stays.
        player->seek(40000);
        // The pause is a change of state and brings the times to 00:40 while the slider is still
        // down.
        player->pause();
        QCOMPARE(shownText(leftToRight<QLabel>(progress).first()), QStringLiteral("00:40"));
        QCOMPARE(slider->sliderPosition(), chosen);
        QCOMPARE(reported.count(), 0);

        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, target);
        // Release reports once, with the position chosen by the drag.
        QCOMPARE(percents(reported), QList<int>{chosen});
        // Once let go, the handle follows the player again.
        player->play();
        // play() refreshes again: 40000 of 200000 puts the handle at 20, and this move is not
        // reported.
        QCOMPARE(slider->value(), 20);
        QCOMPARE(reported.count(), 1);
    }

    void tappingTheGrooveReportsAStep()
    {
        CMediaPlayerProgress progress(nullptr);
        showAtPageWidth(progress);
        playAt(fake(CMediaManager::PLAYER_AUDIO), SONG_MS, true, 40000, CMediaPlayer::STATE_PLAYING);
        auto* slider = progress.findChild<QSlider*>();
        QSignalSpy reported(&progress, &CMediaPlayerProgress::onProgressChanged);
        // A click on the groove away from the handle moves it by one page step toward the click,
        // not to the click's place.
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                          QPoint(slider->width() * 9 / 10, slider->height() / 2));
        // The handle was at 20, 40000 of 200000, so the one report is 20 plus the page step.
        QCOMPARE(percents(reported), QList<int>{20 + slider->pageStep()});
    }

    void formatTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        // Seconds are cut, not rounded: 999 ms gives 00:00 and 59999 gives 00:59.
        QTest::newRow("below a second") << qint64(999) << "00:00";
        QTest::newRow("nine seconds") << qint64(9999) << "00:09";
        QTest::newRow("ten seconds") << qint64(10000) << "00:10";
        QTest::newRow("just short of a minute") << qint64(59999) << "00:59";
        QTest::newRow("a minute") << qint64(60000) << "01:00";
        QTest::newRow("a song") << qint64(SONG_MS) << "03:20";
        QTest::newRow("just short of an hour") << qint64(3599999) << "59:59";
        // From an hour on, hours lead as a third field of at least two digits with no upper bound:
        // 3723000 ms is 1 h 2 min 3 s.
        QTest::newRow("an hour") << qint64(3600000) << "01:00:00";
        QTest::newRow("hour, minutes, seconds") << qint64(3723000) << "01:02:03";
        QTest::newRow("ten hours") << qint64(36000000) << "10:00:00";
        QTest::newRow("hundred hours") << qint64(360000000) << "100:00:00";
        // 2147483647 ms is 2147483 s, that is 596 h with 1883 s left, which are 31 min 23 s.
        QTest::newRow("longest int") << qint64(2147483647) << "596:31:23";
    }

    void formatTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        // Orvik:: is needed because inside the class the plain name would mean this slot.
        QCOMPARE(Orvik::formatTime(ms), text);
    }
};

MELODARA_TEST_MAIN(TestPlayerControls)
#include "tst_playercontrols.moc"
