// The lyrics and video search pages: the forms and what they search for, the results pages with
// the busy indicator over each fetch, "Fetch More" paging and the texts of an empty result; a
// tapped lyric opening its whole text, a tapped video sending the found list to the player; the
// video tab opening a search asked for on the URL bus; and both roads through the local services.
#include "app/cvideotab.h"
#include "core/curldispatcher.h"
#include "mediaplayer/cplaylist.h"
#include "pages/clyricssearchpage.h"
#include "pages/clyricssearchresultspage.h"
#include "pages/clyricviewpage.h"
#include "pages/ctextpopuppage.h"
#include "pages/cvideosearchlistview.h"
#include "pages/cvideosearchpage.h"
#include "pages/cvideosearchresultspage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/localserver.h"
#include "tests/support/lyricanswer.h"
#include "tests/support/pagetab.h"
#include "tests/support/pngfixture.h"
#include "tests/support/rendering.h"
#include "tests/support/tap.h"
#include "tests/support/testmain.h"
#include "transport/chttptransaction.h"
#include "ui/cmdlabel.h"
#include "ui/cmdlineedit.h"
#include "ui/cmdlistview.h"
#include "ui/cmdpushbutton.h"
#include "ui/cmdtextedit.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <memory>

using namespace Orvik;
using Test::renderOver;
using Test::UNDERLAY;

namespace {

// This is the limit, in milliseconds, for each wait on the server or on a condition below.
const int WAIT_MS = 10000;
// Long enough for a request that must not come to have arrived.
const int QUIET_MS = 300;
const char VIDEO_HOST[] = "video.example";
// The fixture server is told which answers to give on these paths, and the request checks compare
// targets that begin with them.
const char LYRICS_SEARCH_PATH[] = "/melodara/services/muze_music_search";
const char VIDEO_SEARCH_PATH[] = "/melodara/services/getYouTubeVideoXML";
const char LYRIC_PATH[] = "/melodara/services/getLyricXML_3";

// A page of no kind in particular, for stacks built by hand.
class PlainPage : public CPage
{
public:
    // A page pushed only to fill the stack needs nothing but a title.
    QString title() const override { return QStringLiteral("plain"); }
};

template <class T>
T* top(const CTab& tab)
{
    // qobject_cast returns null when the current page is not a T, so callers can QVERIFY the
    // result.
    return qobject_cast<T*>(tab.currentPage());
}

CMDListView* listOf(const CPage* pPage)
{
    // The null guard lets callers pass the result of top<> straight in.
    return pPage ? pPage->findChild<CMDListView*>() : nullptr;
}

CMDTextEdit* textOf(const CPage* pPage)
{
    return pPage ? pPage->findChild<CMDTextEdit*>() : nullptr;
}

// The form's fields in the order they stand: artist, title (and phrase).
void fillForm(const CPage* pForm, const QStringList& texts)
{
    // Field i gets texts[i]. A count mismatch fails the comparison before any text is set.
    const QList<CMDLineEdit*> edits = pForm->findChildren<CMDLineEdit*>();
    QCOMPARE(edits.size(), texts.size());
    for (int field = 0; field < texts.size(); ++field)
        edits.at(field)->setText(texts.at(field));
}

QStringList formTexts(const CPage* pForm)
{
    // The fields are read in the same order fillForm writes them, so a test can compare the result
    // with the texts it typed.
    QStringList texts;
    for (const CMDLineEdit* pEdit : pForm->findChildren<CMDLineEdit*>())
        texts << pEdit->text();
    return texts;
}

void press(const QWidget* pPage, const QString& text)
{
    // Only the first button whose text matches exactly is clicked. With no match the test fails,
    // naming the missing button.
    for (CMDPushButton* pButton : pPage->findChildren<CMDPushButton*>()) {
        if (pButton->text() == text) {
            pButton->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// A busy list dims all of its rows; an idle one leaves the corner of its viewport, outside any
// text, as it was.
bool isDimmed(CMDListView* pView)
{
    // Pixel (1,1) of the viewport is translated into the view's own coordinates because renderOver
    // renders the whole view. Any colour there other than UNDERLAY counts as dimmed.
    const QPoint corner = pView->viewport()->mapTo(pView, QPoint(1, 1));
    return renderOver(*pView).pixel(corner) != UNDERLAY;
}

// What an idle list without rows shows: its empty text alone.
bool showsOnlyEmptyText(CMDListView* pView, const QString& text)
{
    // The reference list has the same empty text, font and size, so the two renders match only
    // when the real list paints nothing else. A busy overlay or any row makes the result false.
    CMDListView reference(text);
    reference.setFont(pView->font());
    reference.resize(pView->size());
    return pView->model()->rowCount() == 0 && renderOver(*pView) == renderOver(reference);
}

// What an idle text view without text shows: nothing.
bool isBlankAndIdle(CMDTextEdit* pEdit)
{
    // The reference is a fresh text edit of the same size. A painted busy indicator or any text
    // breaks the match.
    CMDTextEdit reference;
    reference.resize(pEdit->size());
    return pEdit->toPlainText().isEmpty() && renderOver(*pEdit) == renderOver(reference);
}

// Each field fills the XML element of the same name in videosXml. An empty thumbnail gives an
// empty element.
struct Video
{
    QString id;
    QString searchArtist;
    QString searchTitle;
    QString thumbnail;
};

// The title number is taken by counting the "<video>" tags already in xml before the new one is
// added; "<videos>" does not match that tag. So the first entry is "Video 0" and the second "Video
// 1". All values are HTML-escaped, so an id such as "a&b=c#d e%" keeps the XML well formed.
QByteArray videosXml(const QList<Video>& videos)
{
    QString xml = QStringLiteral("<videos>");
    for (const Video& video : videos)
        xml += QStringLiteral("<video><title>Video %1</title><video_id>%2</video_id>"
                              "<searchArtist>%3</searchArtist><searchTitle>%4</searchTitle>"
                              "<thumbnail>%5</thumbnail></video>")
                   .arg(xml.count(QStringLiteral("<video>")))
                   .arg(video.id.toHtmlEscaped(), video.searchArtist.toHtmlEscaped(),
                        video.searchTitle.toHtmlEscaped(), video.thumbnail.toHtmlEscaped());
    return (xml + QStringLiteral("</videos>")).toUtf8();
}

// This builds count videos with ids v0, v1 and so on, all with the same search artist and title
// and no thumbnail.
QByteArray videosPage(int count)
{
    QList<Video> videos;
    for (int row = 0; row < count; ++row)
        videos.append({QStringLiteral("v%1").arg(row), QStringLiteral("Band"), QStringLiteral("Song"),
                       QString()});
    return videosXml(videos);
}

QString decodedQueryItem(const QString& url, const QString& key)
{
    // FullyDecoded undoes every percent escape, so the value can be compared with the raw id that
    // was encoded into the URL.
    return QUrlQuery(QUrl(url)).queryItemValue(key, QUrl::FullyDecoded);
}

// How to make a search form, and its title.
struct Form
{
    std::function<CPage*()> make;
    QString title;
};

const std::map<QString, Form>& forms()
{
    // The map is static, so it is built once. Each make call returns a new page of the form's
    // type.
    static const std::map<QString, Form> all{
        {QStringLiteral("lyrics"),
         {[] { return new CLyricsSearchPage; }, QStringLiteral("Search in Melodara")}},
        {QStringLiteral("video"),
         {[] { return new CVideoSearchPage; }, QStringLiteral("Search in YouTube")}},
    };
    return all;
}

// The results page of a search, as the form opens it.
struct ResultsList
{
    QString form;
    QStringList fields;
    QString button;
    QString searchPath;
    QString emptyText;
};

const std::map<QString, ResultsList>& resultsLists()
{
    // Keys are "lyrics" and "videos". The field lists follow the form's field order: the lyrics
    // form fills artist "Band" and leaves title and phrase empty, and the video form fills only
    // the artist.
    static const std::map<QString, ResultsList> all{
        {QStringLiteral("lyrics"),
         {QStringLiteral("lyrics"), {QStringLiteral("Band"), QString(), QString()},
          QStringLiteral("Search for Artist and/or Title"), QLatin1String(LYRICS_SEARCH_PATH),
          QStringLiteral("No lyrics found")}},
        {QStringLiteral("videos"),
         {QStringLiteral("video"), {QStringLiteral("Band"), QString()}, QStringLiteral("Search"),
          QLatin1String(VIDEO_SEARCH_PATH), QStringLiteral("No video found")}},
    };
    return all;
}

void addResultsLists()
{
    QTest::addColumn<QString>("list");
    // There is one data row per entry, named by its key, in the map's sorted order: "lyrics", then
    // "videos".
    for (const auto& entry : resultsLists())
        QTest::newRow(qPrintable(entry.first)) << entry.first;
}

} // namespace

class TestSearchPages : public QObject
{
    Q_OBJECT

private:
    // init creates a new server for each test and cleanup destroys it, so queued answers and
    // recorded requests never carry from one test to the next.
    std::unique_ptr<Test::HttpFixtureServer> m_server;

    QByteArrayList requestedTargets() const
    {
        // Targets are path plus query as the server received them, in arrival order.
        QByteArrayList targets;
        for (const Test::HttpRequestRecord& request : m_server->requests())
            targets << request.target();
        return targets;
    }

    // The tab with the list's form, and the results page of a search in it.
    std::unique_ptr<Test::PageTab> searchFrom(const ResultsList& list)
    {
        // After the press, the tab's current page is whatever the button opened: a results page
        // when the fields allow a search.
        auto tab = std::make_unique<Test::PageTab>(forms().at(list.form).make());
        fillForm(tab->currentPage(), list.fields);
        press(tab->currentPage(), list.button);
        return tab;
    }

    // A lyrics search of which the first page of 20 has arrived.
    std::unique_ptr<Test::PageTab> lyricsResults(const QByteArray& firstPage)
    {
        // The answer is queued before the search so the first request gets it. Null is returned if
        // that request never arrives or the list stays dimmed, so callers check the tab before
        // using it.
        m_server->enqueue(Test::HttpAnswer(200, firstPage));
        auto tab = searchFrom(resultsLists().at(QStringLiteral("lyrics")));
        CMDListView* pList = listOf(tab->currentPage());
        if (!m_server->waitForRequests(1)
            || !Test::waitUntil([pList] { return !isDimmed(pList); }, WAIT_MS))
            return nullptr;
        return tab;
    }

private slots:
    // Searches of both kinds reach this server through the lyrics host. The web player host only
    // shapes the watch URLs of played videos.
    void init()
    {
        m_server = std::make_unique<Test::HttpFixtureServer>();
        CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
        CServiceHosts::setWebPlayerHost(QLatin1String(VIDEO_HOST));
    }

    void cleanup() { m_server.reset(); }

    // returnIn is -1 when a button is pressed. Field texts are percent-encoded as UTF-8: "AC/DC"
    // becomes "AC%2FDC" and "Día #1" becomes "D%C3%ADa%20%231". Blanks count as text, so "  " is
    // sent as "%20%20" instead of raising the notice.
    void formSearchesWhatWasTypedOrAsksForIt_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("button");  // the one pressed; none: Return in a field
        QTest::addColumn<int>("returnIn");    // that field, counted from the top
        QTest::addColumn<QString>("notice");  // empty when a search starts
        QTest::addColumn<QString>("target");  // the search sent, if any

        const QString byArtist = QStringLiteral("Search for Artist and/or Title");
        const QString byPhrase = QStringLiteral("Search for phrase");
        const QString askArtist = QStringLiteral("Please enter artist and/or title");
        const QString lyrics = QStringLiteral("lyrics");
        const QString video = QStringLiteral("video");
        const QString search = QStringLiteral("Search");
        // %1 is the artist and %2 the title. Every search asks for rows from start 0, at most 20
        // of them.
        const QString muze = QStringLiteral("/melodara/services/muze_music_search?type=songs&artist=%1&title=%2"
                                            "&start=0&limit=20");
        const QString videos = QStringLiteral("/melodara/services/getYouTubeVideoXML?artist=%1&title=%2&max=20"
                                              "&conn=1&youtube=false");
        QTest::newRow("lyrics, artist alone")
            << lyrics << QStringList{"AC/DC", "", "phrase"} << byArtist << -1 << QString() << muze.arg("AC%2FDC", "");
        QTest::newRow("lyrics, title alone")
            << lyrics << QStringList{"", "Rock & Roll", ""} << byArtist << -1 << QString()
            << muze.arg("", "Rock%20%26%20Roll");
        QTest::newRow("lyrics, blanks are a text")
            << lyrics << QStringList{"  ", "", ""} << byArtist << -1 << QString() << muze.arg("%20%20", "");
        // A phrase does not stand in for an artist or title. The artist-and-title search asks for
        // them even when the phrase field is filled.
        QTest::newRow("lyrics, artist and title empty")
            << lyrics << QStringList{"", "", "a phrase"} << byArtist << -1 << askArtist << QString();
        // The phrase search sends only the phrase, on a different path, and ignores the artist and
        // title typed beside it.
        QTest::newRow("lyrics, phrase alone")
            << lyrics << QStringList{"Band", "Song", "love me"} << byPhrase << -1 << QString()
            << QStringLiteral("/melodara/services/lyric_search.php?q=love%20me&start=0&limit=20");
        QTest::newRow("lyrics, phrase empty")
            << lyrics << QStringList{"Band", "Song", ""} << byPhrase << -1 << QStringLiteral("Please enter phrase")
            << QString();
        QTest::newRow("video, artist alone")
            << video << QStringList{"Queen", ""} << search << -1 << QString() << videos.arg("Queen", "");
        QTest::newRow("video, title alone")
            << video << QStringList{"", "Día #1"} << search << -1 << QString() << videos.arg("", "D%C3%ADa%20%231");
        QTest::newRow("video, blanks are a text")
            << video << QStringList{"", " "} << search << -1 << QString() << videos.arg("", "%20");
        QTest::newRow("lyrics, Return in the title field")
            << lyrics << QStringList{"", "Rock & Roll", "phrase"} << QString() << 1 << QString()
            << muze.arg("", "Rock%20%26%20Roll");
        QTest::newRow("lyrics, Return in the phrase field")
            << lyrics << QStringList{"Band", "Song", "love me"} << QString() << 2 << QString()
            << QStringLiteral("/melodara/services/lyric_search.php?q=love%20me&start=0&limit=20");
        QTest::newRow("lyrics, Return with artist and title empty")
            << lyrics << QStringList{"", "", "a phrase"} << QString() << 0 << askArtist << QString();
        QTest::newRow("video, Return in the title field")
            << video << QStringList{"Queen", "Live"} << QString() << 1 << QString() << videos.arg("Queen", "Live");
        QTest::newRow("video, both empty") << video << QStringList{"", ""} << search << -1 << askArtist << QString();
    }

    void formSearchesWhatWasTypedOrAsksForIt()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, fields);
        QFETCH(QString, button);
        QFETCH(int, returnIn);
        QFETCH(QString, notice);
        QFETCH(QString, target);
        Test::PageTab tab(forms().at(form).make());
        CPage* pForm = tab.currentPage();
        QCOMPARE(tab.title(), forms().at(form).title);
        fillForm(pForm, fields);
        // An empty button means Return is pressed in the field at index returnIn, counted from the
        // top.
        if (button.isEmpty())
            QTest::keyClick(pForm->findChildren<CMDLineEdit*>().at(returnIn), Qt::Key_Return);
        else
            press(pForm, button);

        // In both branches the stack holds the form plus one page on top: the results, or the
        // notice popup.
        QCOMPARE(tab.count(), 2);
        // Searching or asking must leave the typed texts in the form unchanged.
        QCOMPARE(formTexts(pForm), fields);
        if (notice.isEmpty()) {
            QVERIFY(tab.currentPage() != nullptr && !tab.currentPage()->isPopup());
            QCOMPARE(tab.title(), QStringLiteral("Search results"));
            QVERIFY(m_server->waitForRequests(1));
            // Exactly one request must arrive, with exactly the expected target.
            QCOMPARE(requestedTargets(), QByteArrayList{target.toLatin1()});
        } else {
            auto* pNotice = top<CTextPopupPage>(tab);
            QVERIFY(pNotice);
            QCOMPARE(pNotice->findChild<CMDLabel*>()->text(), notice);
            // The wait gives a request that should not exist time to arrive before the check that
            // none came.
            Test::runEventLoop(QUIET_MS);
            QVERIFY(m_server->requests().isEmpty());
        }
    }

    void resultsShowBusyIndicatorWhileFetching_data() { addResultsLists(); }

    void resultsShowBusyIndicatorWhileFetching()
    {
        QFETCH(QString, list);
        const bool lyrics = list == QLatin1String("lyrics");
        // A held answer lets the request arrive but withholds the reply, so the list can be seen
        // dimmed while its fetch is open.
        m_server->enqueue(Test::HttpAnswer(200, lyrics ? Test::lyricsSearchXml(3) : videosPage(3)).held());
        auto tab = searchFrom(resultsLists().at(list));
        CMDListView* pList = listOf(tab->currentPage());
        QVERIFY(pList);
        QVERIFY(m_server->waitForRequests(1));
        QVERIFY(isDimmed(pList));

        // Releasing the reply must end the dimming and show the three rows.
        m_server->release();
        QVERIFY(Test::waitUntil([pList] { return !isDimmed(pList); }, WAIT_MS));
        QCOMPARE(pList->model()->rowCount(), 3);
    }

    void emptyOrFailedResultShowsEmptyText_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // An empty result, a 500 with no body, an empty video list and a video whose views field
        // is not a number must all end on the list's empty text.
        QTest::newRow("no lyrics") << "lyrics" << 200 << QByteArray("<results/>");
        QTest::newRow("lyrics search failed") << "lyrics" << 500 << QByteArray();
        QTest::newRow("no videos") << "videos" << 200 << QByteArray("<videos/>");
        QTest::newRow("video answer unreadable") << "videos" << 200 << QByteArray("<videos><video><views>many</views></video></videos>");
    }

    void emptyOrFailedResultShowsEmptyText()
    {
        QFETCH(QString, list);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const ResultsList& results = resultsLists().at(list);
        // The answer is tied to the search path, so the request gets it whatever its query.
        m_server->setAnswer(results.searchPath.toLatin1(), Test::HttpAnswer(status, body));
        auto tab = searchFrom(results);
        CMDListView* pList = listOf(tab->currentPage());
        QVERIFY(m_server->waitForRequests(1));
        QVERIFY(Test::waitUntil([&] { return showsOnlyEmptyText(pList, results.emptyText); }, WAIT_MS));
    }

    // The first page is a full 20 rows. The next answer starts at row 21 with only 7, fewer than
    // the 20 asked for, and the test expects it to be the last page.
    void fetchMoreReplacesThePageUntilTheLast()
    {
        auto tab = lyricsResults(Test::lyricsSearchXml(20));
        QVERIFY(tab);
        CPage* pResults = tab->currentPage();
        CMDListView* pList = listOf(pResults);

        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(7, 21)).held());
        press(pResults, QStringLiteral("Fetch More"));
        QVERIFY(m_server->waitForRequests(2));
        QVERIFY(isDimmed(pList));
        // A second press while the first fetch is open must send nothing: the count stays at 2.
        press(pResults, QStringLiteral("Fetch More"));  // while the page is loading
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(m_server->requests().size(), 2);

        m_server->release();
        QVERIFY(Test::waitUntil([pList] { return !isDimmed(pList); }, WAIT_MS));
        // Fetch More replaces the rows rather than appending them, so 7 rows remain, starting at
        // "Artist 21 - Song 21".
        QCOMPARE(pList->model()->rowCount(), 7);
        QCOMPARE(pList->model()->index(0, 0).data().toString(), QStringLiteral("Artist 21 - Song 21"));
        // The first search sent start=0 and the second start=1, so start counts pages, not rows.
        QVERIFY(requestedTargets().at(1).endsWith("&start=1&limit=20"));

        press(pResults, QStringLiteral("Fetch More"));  // after the last page
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(m_server->requests().size(), 2);
    }

    void fetchMoreBeforeTheFirstPageChangesNothing()
    {
        // The first page is held, so the search is still loading when Fetch More is pressed, and
        // no second request may follow.
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(20)).held());
        auto tab = searchFrom(resultsLists().at(QStringLiteral("lyrics")));
        QVERIFY(m_server->waitForRequests(1));
        press(tab->currentPage(), QStringLiteral("Fetch More"));
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(m_server->requests().size(), 1);
    }

    void tappedLyricOpensItsWholeText()
    {
        auto tab = lyricsResults(Test::lyricsSearchXml(2));
        QVERIFY(tab);
        CPage* pResults = tab->currentPage();
        // The first line holds markup and an entity. The expected plain text shows them literally,
        // so the view must not read lyric text as HTML.
        const QList<CGetLyricHttpResponse::Item> lines{
            {100, QStringLiteral("<b>a</b> &amp; b")}, {200, QStringLiteral("c")}, {300, QStringLiteral("d")}};
        m_server->enqueue(Test::HttpAnswer(200, Test::timedLyricXml(lines)).held());
        // Row 1 is the second row, whose fields are Artist 2, Song 2 and Album 2, as the lyric
        // request target shows.
        Test::tapRow(listOf(pResults), 1);

        auto* pLyricPage = top<CLyricViewPage>(*tab);
        QVERIFY(pLyricPage);
        QCOMPARE(tab->title(), QStringLiteral("Lyric view"));
        CMDTextEdit* pText = textOf(pLyricPage);
        QVERIFY(pText && pText->isReadOnly());
        QVERIFY(m_server->waitForRequests(2));
        QCOMPARE(requestedTargets().at(1),
                 QByteArray("/melodara/services/getLyricXML_3?artist=Artist%202&title=Song%202"
                            "&album=Album%202&lang="));
        QVERIFY(!isBlankAndIdle(pText));  // the busy indicator

        m_server->release();
        const QString expected = QStringLiteral("<b>a</b> &amp; b\nc\nd");
        QVERIFY(Test::waitUntil([pText, &expected] { return pText->toPlainText() == expected; }, WAIT_MS));
        // Every line must become its own block, centred, with italic white text.
        for (QTextBlock block = pText->document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.blockFormat().alignment(), Qt::AlignCenter);
            const QTextCharFormat format = QTextCursor(block).charFormat();
            QVERIFY(format.fontItalic());
            QCOMPARE(format.foreground().color(), QColor(Qt::white));
        }
        // The text must open at its top with nothing selected.
        QCOMPARE(pText->textCursor().position(), 0);
        QVERIFY(!pText->textCursor().hasSelection());

        // Going back must show the same results page, with its rows still loaded.
        tab->back();
        QCOMPARE(tab->currentPage(), pResults);
        QCOMPARE(listOf(pResults)->model()->rowCount(), 2);
    }

    void lyricThatCannotBeFetchedLeavesAnEmptyPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refusedAddress");
        QTest::newRow("server error") << 500 << QByteArray() << false;
        QTest::newRow("answer that does not parse") << 200 << QByteArray("<lyric><line timing=\"x\">a") << false;
        // Refused address: the host is made unusable after an earlier lyric has loaded.
        QTest::newRow("refused address") << 200 << QByteArray() << true;
    }

    void lyricThatCannotBeFetchedLeavesAnEmptyPage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refusedAddress);
        // The answer is tied to the lyric path, so a load with all-empty fields still gets it.
        m_server->setAnswer(LYRIC_PATH, Test::HttpAnswer(status, body));
        auto* pPage = new CLyricViewPage;
        Test::PageTab tab(pPage);
        if (refusedAddress) {
            // The address of this earlier lyric stays with the request.
            m_server->enqueue(Test::HttpAnswer(200, Test::timedLyricXml(Test::numberedLines({0}))));
            // This earlier load is the one request the server sees in the refused row, and its
            // text must appear before the host is broken.
            pPage->load(QStringLiteral("Earlier"), QString(), QString(), QString());
            QVERIFY(Test::waitUntil([&] { return !textOf(pPage)->toPlainText().isEmpty(); }, WAIT_MS));
            // A host name with spaces gives an address that cannot be requested, so the load below
            // never reaches the server.
            CServiceHosts::setLyricsHost(QStringLiteral("bad host name"));
        }
        pPage->load(QString(), QString(), QString(), QString());
        // In every row the page must end blank and idle. In the refused row that also means the
        // earlier lyric's text has been cleared.
        QVERIFY(Test::waitUntil([&] { return isBlankAndIdle(textOf(pPage)); }, WAIT_MS));
        Test::runEventLoop(QUIET_MS);
        // The count is 1 in all three rows: the failing request itself in the first two, and the
        // earlier one in the refused row.
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(isBlankAndIdle(textOf(pPage)));
        QCOMPARE(pPage->title(), QStringLiteral("Lyric view"));
    }

    void tappedVideoPlaysTheWholeListFromThatVideo()
    {
        QList<Video> videos;
        for (int row = 0; row < 20; ++row)
            videos.append({QStringLiteral("id%1").arg(row), QStringLiteral("Artist %1").arg(row),
                           QStringLiteral("Title %1").arg(row), QString()});
        // Row 4's id holds &, =, # and a space. Without escaping, & would split the query and #
        // would start a fragment.
        videos[4].id = QStringLiteral("a&b=c#d e%");
        m_server->enqueue(Test::HttpAnswer(200, videosXml(videos)));
        auto tab = searchFrom(resultsLists().at(QStringLiteral("videos")));
        CMDListView* pList = listOf(tab->currentPage());
        QVERIFY(Test::waitUntil([pList] { return pList->model()->rowCount() == 20; }, WAIT_MS));
        // The spy is attached after the rows arrive, so it counts only what the tap emits.
        QSignalSpy bus(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl);
        Test::tapRow(pList, 4);

        // One tap must send exactly one request to the player: the playvideo URL plus a play list
        // of all 20 videos, positioned at the tapped row.
        QCOMPARE(bus.count(), 1);
        QCOMPARE(bus.first().at(0).toUrl(), QUrl(QStringLiteral("mediaplayer://playvideo")));
        const CPlayList playList = bus.first().at(1).value<CPlayList>();
        QCOMPARE(playList.current(), 4);
        QCOMPARE(playList.items().size(), 20);
        for (int row = 0; row < 20; ++row) {
            const CMediaInfo& item = playList.items().at(row);
            // The watch URL is the web player host plus the encoded id. Decoding the v item must
            // give back the raw id for every row, row 4 included.
            QCOMPARE(item.url(), QStringLiteral("http://video.example/watch?v=")
                                     + CServiceHosts::encoded(videos.at(row).id));
            QCOMPARE(decodedQueryItem(item.url(), QStringLiteral("v")), videos.at(row).id);
            // Artist and title come from the search fields, not from the "Video N" titles.
            QCOMPARE(item.artist(), videos.at(row).searchArtist);
            QCOMPARE(item.title(), videos.at(row).searchTitle);
            QVERIFY(item.album().isEmpty() && item.stationName().isEmpty());
        }
    }

    // Laying the list out measures every row; only the rows painted ask for their pictures.
    void onlyPaintedVideoRowsLoadTheirThumbnails()
    {
        const int count = 20;
        QList<Video> videos;
        for (int row = 0; row < count; ++row) {
            const QByteArray path = "/thumbnails/" + QByteArray::number(row) + ".png";
            // Each row gets its own thumbnail path, served as a 4 by 3 red PNG, so each request
            // shows which row asked.
            m_server->setAnswer(path, Test::HttpAnswer(200, Test::pngOf(Qt::red, QSize(4, 3))));
            videos.append({QStringLiteral("v%1").arg(row), QStringLiteral("Band"),
                           QStringLiteral("Song"), m_server->url(path).toString()});
        }
        m_server->enqueue(Test::HttpAnswer(200, videosXml(videos)));
        CVideoSearchListView view;
        view.resize(400, 120);
        // Without a shown, exposed window no rows are painted, and no thumbnail would be asked
        // for.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.search(QStringLiteral("Band"), QStringLiteral("Song"), count);
        QVERIFY(Test::waitUntil([&] { return view.model()->rowCount() == count; }, WAIT_MS));

        QByteArrayList shown;
        for (int row = 0; row < count; ++row) {
            // visualRect is in viewport coordinates, so intersecting it with the viewport's rect
            // finds the rows that can be painted.
            if (view.visualRect(view.model()->index(row, 0)).intersects(view.viewport()->rect()))
                shown << "/thumbnails/" + QByteArray::number(row) + ".png";
        }
        // At 120 pixels high, the test expects one to three rows to be visible.
        QVERIFY(!shown.isEmpty() && shown.size() <= 3);
        const auto thumbnailsAsked = [this] {
            QByteArrayList paths;
            for (const Test::HttpRequestRecord& request : m_server->requests()) {
                if (request.path().startsWith("/thumbnails/"))
                    paths << request.path();
            }
            return paths;
        };
        // Waiting for at least as many requests as shown rows, then staying quiet, lets any extra
        // requests arrive. The final comparison is exact, order included.
        QVERIFY(Test::waitUntil([&] { return thumbnailsAsked().size() >= shown.size(); }, WAIT_MS));
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(thumbnailsAsked(), shown);
    }

    void videoTabOpensOneFreshSearchAskedForOnTheBus()
    {
        // A video tab opens on its search form.
        CVideoTab tab(nullptr);
        CPage* pForm = tab.currentPage();
        QVERIFY(qobject_cast<CVideoSearchPage*>(pForm));
        QCOMPARE(tab.title(), QStringLiteral("Search in YouTube"));
        fillForm(pForm, {QStringLiteral("earlier"), QString()});
        press(pForm, QStringLiteral("Search"));
        QVERIFY(m_server->waitForRequests(1));
        // QPointer clears itself when the page is destroyed, so a null check later shows the
        // earlier results page was deleted, not merely hidden.
        QPointer<CPage> earlier = tab.currentPage();
        auto* pAbove = new PlainPage;
        // Emitting showPage from the results page pushes the plain page above it, giving form,
        // results and plain page.
        emit earlier->showPage(pAbove);
        QCOMPARE(tab.count(), 3);

        const QString artist = QStringLiteral("AC/DC & Friends");
        const QString title = QStringLiteral("Ça #1 100%");
        // The artist and title hold /, &, #, % and non-ASCII letters, so they check that the
        // encoding round-trips.
        CUrlDispatcher::getInstance()->dispatch(CUrlDispatcher::searchVideoUrl(artist, title));
        // The stack is cut back to the form, and one fresh results page is opened on top of it.
        QCOMPARE(tab.count(), 2);
        QVERIFY(earlier.isNull());
        QCOMPARE(tab.widget(0), pForm);
        QVERIFY(top<CVideoSearchResultsPage>(tab));
        QVERIFY(m_server->waitForRequests(2));
        // The target is decoded from its percent-encoded form, so each query item can be compared
        // with the raw text.
        const QUrl search = QUrl::fromEncoded(m_server->requests().at(1).target());
        QCOMPARE(QUrlQuery(search).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded), artist);
        QCOMPARE(QUrlQuery(search).queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), title);
        QCOMPARE(QUrlQuery(search).queryItemValue(QStringLiteral("max")), QStringLiteral("20"));
    }

    void searchRoadsThroughTheLocalServices()
    {
        // Both hosts point at one local server, which answers the lyrics, video and watch requests
        // below.
        Test::LocalServer server;
        QVERIFY(server.start());
        CServiceHosts::setLyricsHost(server.hostAndPort());
        CServiceHosts::setWebPlayerHost(server.hostAndPort());

        Test::PageTab lyricsTab(new CLyricsSearchPage);
        fillForm(lyricsTab.currentPage(), {QStringLiteral("Ana & Los Vientos"), QStringLiteral("Café Ñandú"), QString()});
        press(lyricsTab.currentPage(), QStringLiteral("Search for Artist and/or Title"));
        CMDListView* pLyrics = listOf(lyricsTab.currentPage());
        QVERIFY(Test::waitUntil([pLyrics] { return pLyrics->model()->rowCount() > 0; }, WAIT_MS));
        // A search with & and non-ASCII letters must find exactly one lyric, which opens as four
        // lines.
        QCOMPARE(pLyrics->model()->rowCount(), 1);
        Test::tapRow(pLyrics, 0);
        CMDTextEdit* pText = textOf(top<CLyricViewPage>(lyricsTab));
        QVERIFY(pText);
        QVERIFY(Test::waitUntil([pText] { return !pText->toPlainText().isEmpty(); }, WAIT_MS));
        const QStringList lines = pText->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.first(), QStringLiteral("On the corner of the square there is a blue café"));

        Test::PageTab videoTab(new CVideoSearchPage);
        fillForm(videoTab.currentPage(), {QStringLiteral("Ana & Los Vientos"), QStringLiteral("Day/Night")});
        press(videoTab.currentPage(), QStringLiteral("Search"));
        CMDListView* pVideos = listOf(videoTab.currentPage());
        QVERIFY(Test::waitUntil([pVideos] { return pVideos->model()->rowCount() > 0; }, WAIT_MS));
        QSignalSpy bus(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl);
        Test::tapRow(pVideos, 0);
        QCOMPARE(bus.count(), 1);
        // The first item's title comes from the video search's title field.
        const CPlayList playList = bus.first().at(1).value<CPlayList>();
        QCOMPARE(playList.items().first().title(), QStringLiteral("Day/Night"));
        CHttpTransaction watchPage;
        // The played URL must be fetchable. setUrl and start must each return RESULT_OK, and the
        // fetch must finish without error.
        QCOMPARE(watchPage.setUrl(playList.items().first().url()), int(CHttpTransaction::RESULT_OK));
        QCOMPARE(watchPage.start(), int(CHttpTransaction::RESULT_OK));
        QVERIFY(Test::waitUntil([&] { return watchPage.getState() == CHttpTransaction::STATE_DONE; }, WAIT_MS));
        QCOMPARE(watchPage.getError(), int(CHttpTransaction::ERR_NOERROR));
        QVERIFY(server.stop());
    }
};

// The moc include after this line is needed because a Q_OBJECT class is declared in this source
// file.
MELODARA_TEST_MAIN(TestSearchPages)
#include "tst_searchpages.moc"
