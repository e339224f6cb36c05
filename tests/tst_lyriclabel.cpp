// The synchronised lyric label: which lyric it accepts, which line it shows for a position, how
// it follows, holds and forgets the player, and how the lines are painted: the current one in
// white bold at the top, the following ones in grey, cut to the rows that fit.
#include "mediaplayer/cmediamanager.h"
#include "pages/clyriclabel.h"
#include "pages/clyricsview.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fakeplayers.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/lyricanswer.h"
#include "tests/support/rendering.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>

#include <memory>

using namespace Orvik;

namespace {

// The path the label asks for; lyric requests must match it for setAnswer's answer to be served.
const QByteArray LYRIC_PATH = "/melodara/services/getLyricXML_3";
const int WAIT_MS = 5000;
// The label's poll interval; waiting three polls gives it several chances to react.
const int POLL_MS = 300;
// Exact colours: inkBands compares pixels with these values after forcing them opaque.
const QRgb WHITE = qRgb(0xff, 0xff, 0xff);
const QRgb GREY = qRgb(0xcc, 0xcc, 0xcc);
// A word of wide letters, so that its width is easy to fit one to a row.
const QString WORD = QStringLiteral("MMMM");
// How many words the long line of linesAreCutToTheRowsThatFit holds, which is also its row count
// at that view's width.
const int WORDS_IN_LONG_LINE = 6;

// The service's answer with lines sung at these times (ms).
QByteArray lyricXml(const QList<int>& lineTimings)
{
    return Test::timedLyricXml(Test::numberedLines(lineTimings));
}

Test::FakeMediaPlayer* audio()
{
    // The fake audio player, which initTestCase checks is the active player whose position the
    // label follows.
    return Test::fakePlayer(CMediaManager::PLAYER_AUDIO);
}

QFont lyricFont()
{
    // A fixed family and pixel size, so that the metrics the test computes match what the view
    // paints with.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

// Rows of pixels that hold ink, grouped into bands of neighbouring rows.
struct InkBand
{
    // top and bottom are inclusive pixel rows.
    int top = 0;
    int bottom = 0;
    // The count of non-black pixels over the band.
    int inkPixels = 0;
    bool hasWhite = false;
    bool hasGrey = false;
    // The highest colour channel seen in the band, from 0 to 255.
    int brightest = 0;
};

// Scans the image row by row, treating pure black as background. Each inked row joins the band
// open above it, and a blank row closes that band: ink on rows 3 to 5 and on row 7 gives the bands
// {3, 5} and {7, 7}.
QList<InkBand> inkBands(const QImage& image)
{
    QList<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        InkBand row;
        for (int x = 0; x < image.width(); ++x) {
            // Forcing the alpha to 0xff lets the pixels equal the opaque qRgb constants.
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            const int brightness = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
            if (brightness == 0)
                continue;
            ++row.inkPixels;
            row.hasWhite |= pixel == WHITE;
            row.hasGrey |= pixel == GREY;
            row.brightest = qMax(row.brightest, brightness);
        }
        if (row.inkPixels == 0) {
            inBand = false;
            continue;
        }
        if (!inBand)
            bands.append({y, y, 0, false, false, 0});
        inBand = true;
        InkBand& band = bands.last();
        band.bottom = y;
        band.inkPixels += row.inkPixels;
        band.hasWhite |= row.hasWhite;
        band.hasGrey |= row.hasGrey;
        band.brightest = qMax(band.brightest, row.brightest);
    }
    return bands;
}

} // namespace

class TestLyricLabel : public QObject
{
    Q_OBJECT

private:
    // A new server for each test, so that requests() starts empty and answers set by one test
    // cannot reach the next.
    std::unique_ptr<Test::HttpFixtureServer> m_server;

    void answerWith(const QList<int>& lineTimings)
    {
        m_server->setAnswer(LYRIC_PATH, Test::HttpAnswer(200, lyricXml(lineTimings)));
    }

    static bool settle(const CLyricLabel& label)
    {
        // Returns false if the fetch has not ended within five seconds.
        return Test::waitUntil([&label] { return !label.isFetching(); }, WAIT_MS);
    }

    static void playAt(int positionMs)
    {
        audio()->load(QStringLiteral("file:///music/song.mp3"));
        audio()->play();
        audio()->seek(positionMs);
    }

private slots:
    // The fake players must be installed before anything reads the active player.
    void initTestCase()
    {
        Test::installFakePlayers();
        const CMediaPlayer* pActive = CMediaManager::getInstance()->activePlayer();
        QCOMPARE(pActive, audio());
    }

    void init()
    {
        m_server = std::make_unique<Test::HttpFixtureServer>();
        // Points the label's requests at this test's server.
        CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
        audio()->reset();
    }

    // Destroying the server ends any answer still held.
    void cleanup() { m_server.reset(); }

    void lineForPosition_data()
    {
        QTest::addColumn<QList<int>>("lineTimings");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        const QList<int> three{1000, 4000, 9000};
        QTest::newRow("before the first line") << three << 900 << 0;
        QTest::newRow("at the first line") << three << 1000 << 0;
        QTest::newRow("just before the second") << three << 3999 << 0;
        QTest::newRow("at the second") << three << 4000 << 1;
        QTest::newRow("after the last") << three << 20300 << 2;
        QTest::newRow("one line, long before it") << QList<int>{5000} << 300 << 0;
        QTest::newRow("negative first timing") << QList<int>{-500, 2000} << -600 << 0;
        QTest::newRow("no lines") << QList<int>() << 1000 << -1;
    }

    void lineForPosition()
    {
        QFETCH(QList<int>, lineTimings);
        QFETCH(int, position);
        QFETCH(int, expected);
        CLyricsView view;
        view.setLines(Test::numberedLines(lineTimings));
        // Before any position is set there is no current line.
        QCOMPARE(view.currentLine(), -1);
        view.setPosition(position);
        QCOMPARE(view.currentLine(), expected);
    }

    void onlyStrictlyIncreasingTimingsAreAccepted_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("criticalLog");
        QTest::addColumn<int>("acceptedLines");
        // Only strictly increasing timings are accepted; one repeated or falling timing rejects
        // the whole lyric, not just that line.
        QTest::newRow("one line") << 200 << lyricXml({5000}) << QString() << 1;
        QTest::newRow("increasing from below zero") << 200 << lyricXml({-500, 400, 2500}) << QString() << 3;
        QTest::newRow("repeated timing") << 200 << lyricXml({0, 1000, 1000, 5000}) << QString() << 0;
        QTest::newRow("falling timing at the end") << 200 << lyricXml({0, 3000, 6000, 2000}) << QString() << 0;
        QTest::newRow("no lines") << 200 << lyricXml({}) << QString() << 0;
        // Anchored patterns: each row without an empty log expects exactly this critical message.
        QTest::newRow("service error") << 404 << lyricXml({1000})
                                       << QStringLiteral("^CHttpTransaction::onHeaderReceived code: 404$") << 0;
        QTest::newRow("malformed answer") << 200 << QByteArray("<lyric><line timing=\"1\">")
                                          << QStringLiteral("^CXmlHttpResponse::fatalError") << 0;
    }

    void onlyStrictlyIncreasingTimingsAreAccepted()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, criticalLog);
        QFETCH(int, acceptedLines);
        if (!criticalLog.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(criticalLog));
        m_server->setAnswer(LYRIC_PATH, Test::HttpAnswer(status, body));
        QWidget page;
        CLyricLabel label(&page);
        label.load(QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Album"), QString());
        // The fetch has begun by the time load() returns.
        QVERIFY(label.isFetching());
        QVERIFY(settle(label));

        QCOMPARE(label.lyricsView()->lineCount(), acceptedLines);
        // The label stays hidden exactly when no line was accepted.
        QCOMPARE(label.isHidden(), acceptedLines == 0);
        // With the player stopped the position is 0: the first line is at the top already.
        QCOMPARE(label.lyricsView()->currentLine(), acceptedLines > 0 ? 0 : -1);
        const Test::HttpRequestRecord& sent = m_server->requests().first();
        // Every field goes into the query in this order, with empty ones kept as empty values.
        QCOMPARE(sent.target(), LYRIC_PATH + "?artist=Artist&title=Title&album=Album&lang=");
    }

    // The 300 ms poll runs for real: the line changes at the next poll, 300 ms ahead of the player.
    void followsHoldsAndForgetsThePlayer()
    {
        answerWith({1000, 4000, 9000});
        // The player is already playing when the label is made, so the first poll finds it at 600.
        playAt(600);
        QWidget page;
        CLyricLabel label(&page);
        label.load(QStringLiteral("Artist"), QStringLiteral("Title"), QString(), QString());
        QVERIFY(Test::waitUntil([&label] { return !label.isHidden(); }, WAIT_MS));
        const CLyricsView* view = label.lyricsView();
        QCOMPARE(view->currentLine(), 0);

        // 3600 + 300 is still before the second line; 3700 + 300 is its time.
        audio()->seek(3600);
        // Three polls at 3600 leave the line unchanged.
        Test::runEventLoop(3 * POLL_MS);
        QCOMPARE(view->currentLine(), 0);
        audio()->seek(3700);
        // A seek alone changes nothing; only the next poll moves the line.
        QCOMPARE(view->currentLine(), 0);
        QVERIFY(Test::waitUntil([view] { return view->currentLine() == 1; }, WAIT_MS));
        audio()->seek(20000);
        QVERIFY(Test::waitUntil([view] { return view->currentLine() == 2; }, WAIT_MS));

        // After stopUpdates the polls no longer move the line, and the label stays shown.
        label.stopUpdates();
        audio()->seek(600);
        Test::runEventLoop(3 * POLL_MS);
        QCOMPARE(view->currentLine(), 2);
        QVERIFY(!label.isHidden());

        label.updatePosition();
        QCOMPARE(view->currentLine(), 0);

        // clear() empties and hides the label; neither updatePosition nor the polls show it again,
        // and nothing is fetched again.
        label.clear();
        QVERIFY(label.isHidden());
        QCOMPARE(view->lineCount(), 0);
        audio()->seek(20000);
        label.updatePosition();
        Test::runEventLoop(2 * POLL_MS);
        QVERIFY(label.isHidden());
        QCOMPARE(m_server->requests().size(), 1);
    }

    void aNewLoadForgetsTheRunningRequest()
    {
        // The first answer is held, so the second load is made while the first request is still
        // open.
        m_server->enqueue(Test::HttpAnswer(200, lyricXml({0})).held());
        m_server->enqueue(Test::HttpAnswer(200, lyricXml({0, 900})));
        QWidget page;
        CLyricLabel label(&page);
        label.load(QStringLiteral("First"), QString(), QString(), QString());
        QVERIFY(m_server->waitForRequests(1));
        // The second load gets the second queued answer, with two lines.
        label.load(QStringLiteral("Second"), QString(), QString(), QString());
        QVERIFY(settle(label));
        QCOMPARE(label.lyricsView()->lineCount(), 2);

        m_server->release();
        // The first answer, with one line, arrives now and must not replace the second.
        Test::runEventLoop(2 * POLL_MS);
        QCOMPARE(label.lyricsView()->lineCount(), 2);
        // The second request on the server carried the second load's artist.
        QVERIFY(m_server->requests().at(1).target().contains("artist=Second&"));
    }

    // Without texts nothing is asked; without an address of its own the song is not given the
    // previous song's lyric again.
    void aSongThatCannotBeAskedForShowsNoLyric()
    {
        answerWith({0, 1000});
        QWidget page;
        CLyricLabel label(&page);
        label.load(QStringLiteral("Artist"), QStringLiteral("Title"), QString(), QString());
        QVERIFY(Test::waitUntil([&label] { return !label.isHidden(); }, WAIT_MS));

        // With no texts load() fetches nothing and hides the earlier lyric at once.
        label.load(QString(), QString(), QString(), QString());
        QVERIFY(!label.isFetching());
        QVERIFY(label.isHidden());

        // An unusable host also ends the load without a fetch, and the earlier lyric is not shown
        // again: the server saw only the first request.
        CServiceHosts::setLyricsHost(QStringLiteral("bad host name"));
        label.load(QStringLiteral("Other"), QStringLiteral("Song"), QString(), QString());
        QVERIFY(!label.isFetching());
        Test::runEventLoop(2 * POLL_MS);
        QVERIFY(label.isHidden());
        QCOMPARE(m_server->requests().size(), 1);
    }

    void currentLineIsWhiteAndBoldTheOthersGrey()
    {
        CLyricsView view;
        view.setFont(lyricFont());
        view.resize(300, 200);
        // At position 1000 the second line is current.
        view.setLines({{0, WORD}, {1000, WORD}, {2000, WORD}});
        view.setPosition(1000);

        const QList<InkBand> bands = inkBands(Test::renderOver(view, qRgb(0, 0, 0)));
        // Lines before the current one are not drawn.
        QCOMPARE(bands.size(), 2);
        QVERIFY(bands.at(0).hasWhite);
        QVERIFY(bands.at(1).hasGrey);
        // No pixel of the grey line is brighter than the grey itself.
        QCOMPARE(bands.at(1).brightest, qRed(GREY));
        // The same word drawn bold has over 1.2 times the ink of the regular one.
        QVERIFY2(bands.at(0).inkPixels > bands.at(1).inkPixels * 6 / 5, "the current line is bold");
    }

    // The view is made as high as the current line, the gap after it and `rows` rows of the
    // following long line plus half a row: only whole rows show, and none when less than a row's
    // height is left.
    void linesAreCutToTheRowsThatFit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("less than a row left") << 0;
        QTest::newRow("one row") << 1;
        QTest::newRow("two rows") << 2;
        QTest::newRow("the whole line") << WORDS_IN_LONG_LINE;
    }

    void linesAreCutToTheRowsThatFit()
    {
        QFETCH(int, rows);
        const QFont font = lyricFont();
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics metrics(font);
        // Taken to be the gap the view leaves below the current line.
        const int gapAfterCurrentLine = 16;
        // One word a row.
        const int width = metrics.horizontalAdvance(WORD + QLatin1Char(' ') + WORD) - 2;
        // Half a row more, so that a row drawn beyond its line's rectangle would show.
        const int spare = rows == 0 ? metrics.height() - 1
                                    : rows * metrics.lineSpacing() + metrics.lineSpacing() / 2;
        CLyricsView view;
        view.setFont(font);
        // The current line is bold, so its height is measured with the bold font.
        view.resize(width, QFontMetrics(bold).height() + gapAfterCurrentLine + spare);
        // trimmed() drops the trailing space, leaving six words, which is six rows at this width.
        view.setLines({{0, QStringLiteral("M")},
                       {1000, (WORD + QLatin1Char(' ')).repeated(WORDS_IN_LONG_LINE).trimmed()},
                       {2000, WORD}});
        // Position 0 makes the one-letter line current, so the long line comes right after it.
        view.setPosition(0);

        // One band for the current line and one for each whole row that fits; the third line never
        // shows.
        QCOMPARE(inkBands(Test::renderOver(view, qRgb(0, 0, 0))).size(), 1 + rows);
    }
};

MELODARA_TEST_MAIN(TestLyricLabel)
#include "tst_lyriclabel.moc"
