// The list models: the rows and roles of the list framework and its row notices; every web list
// fetched from the fixture server (the fetch bracketed by its two signals, refused starts, failed
// answers, a fetch restarted while one runs); lyrics paging; video thumbnails loaded as rows are
// read; and two lists against the local services. The library lists have a test of their own.
#include "modelview/cabstractlistmodel.h"
#include "modelview/clocationssearchlistmodel.h"
#include "modelview/clyricssearchlistmodel.h"
#include "modelview/cradiogenreslistmodel.h"
#include "modelview/cradiostationslistmodel.h"
#include "modelview/cvideosearchlistmodel.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/localserver.h"
#include "tests/support/lyricanswer.h"
#include "tests/support/modelnotices.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"

#include <QImage>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <memory>

using namespace Orvik;
using Test::record;
using Test::rowTexts;

namespace {

// Page size passed to every paged search; lyrics pages count as full when they hold this many
// rows.
const int PAGE = 20;
// Upper bound on waiting for an expected signal or request.
const int WAIT_MS = 10000;
// Long enough for a request that must not come to have arrived.
const int QUIET_MS = 300;
// Critical message logged when the fixture server answers 500; tests that queue a 500 ignore it,
// and QTest then fails them if it is not logged.
const char SERVER_ERROR_LOG[] = "CHttpTransaction::onHeaderReceived code: 500";

// Strings whose rows a test sets itself.
class TextListModel : public CAbstractListModel<QString>
{
public:
    // displayText is passed to the base class; the "display text off" row shows that with false
    // the display role answers an empty string.
    explicit TextListModel(bool displayText)
        : CAbstractListModel<QString>(displayText, nullptr)
    {
    }

    // Replaces the whole row list through the base class, which emits the row notices that the
    // replacement tests check.
    void show(const QStringList& rows) { replaceRows(rows); }
    // createIndex does no range check, so this can build indexes for negative or past-the-end rows
    // that data() must reject.
    QModelIndex anyIndex(int row) const { return createIndex(row, 0); }

protected:
    // Wraps each item in angle brackets so the display role ("<b>") can be told apart from the raw
    // item under the user role ("b").
    QString rowText(const QString& item) const override { return QStringLiteral("<%1>").arg(item); }
};

// Counts every "complete" entry since the log was last cleared, so callers pass the running total.
// For example, the second fetch of a test waits for 2.
bool waitForCompletes(const QStringList& log, int count)
{
    return Test::waitUntil([&] { return log.count(QStringLiteral("complete")) >= count; },
                           WAIT_MS);
}

QString fields(const QStringList& values)
{
    return values.join(QLatin1Char('|'));
}

// Turns a row's user-role item into pipe-joined fields for each known header type. A plain string
// passes through unchanged, as for genre rows, and any other type gives "?" so a wrong type fails
// the comparison.
QString describe(const QVariant& item)
{
    if (item.userType() == qMetaTypeId<CLyricHeader>()) {
        const CLyricHeader lyric = item.value<CLyricHeader>();
        return fields({lyric.getTitle(), lyric.getArtist(), lyric.getAlbum()});
    }
    if (item.userType() == qMetaTypeId<CVideoHeader>()) {
        const CVideoHeader video = item.value<CVideoHeader>();
        // Views and rating are printed with QString::number, so missing values appear as 0, as in
        // the "Second" video row.
        return fields({video.getTitle(), QString::number(video.getViews()),
                       QString::number(video.getRating()), video.getVideoId(),
                       video.getThumbnailUrl(), video.getSearchArtist(), video.getSearchTitle()});
    }
    if (item.userType() == qMetaTypeId<CRadioStationHeader>()) {
        const CRadioStationHeader station = item.value<CRadioStationHeader>();
        return fields({station.getName(), QString::number(station.getId()),
                       QString::number(station.getBitrate()), station.getCurrentTrack(),
                       QString::number(station.getListeners())});
    }
    if (item.userType() == qMetaTypeId<CLocationInfo>()) {
        const CLocationInfo place = item.value<CLocationInfo>();
        return fields({place.getName(), QString::number(place.getLatitude()),
                       QString::number(place.getLongitude())});
    }
    return item.userType() == QMetaType::QString ? item.toString() : QStringLiteral("?");
}

QStringList userItems(const QAbstractItemModel& model)
{
    QStringList items;
    for (int row = 0; row < model.rowCount(); ++row)
        items << describe(model.index(row, 0).data(Qt::UserRole));
    return items;
}

// Builds a video search answer with one video per address, titled "Video N" with id "vN"; an empty
// address gives an empty thumbnail element.
QByteArray videosWithThumbnails(const QStringList& thumbnailUrls)
{
    QString xml = QStringLiteral("<videos>");
    for (int row = 0; row < thumbnailUrls.size(); ++row)
        xml += QStringLiteral("<video><title>Video %1</title><video_id>v%1</video_id>"
                              "<thumbnail>%2</thumbnail></video>")
                   .arg(row)
                   .arg(thumbnailUrls.at(row));
    return (xml + QStringLiteral("</videos>")).toUtf8();
}

// A 4 x 3 picture of a single colour, enough for tests to check one pixel.
QByteArray png(const QColor& colour)
{
    return Test::pngOf(colour, QSize(4, 3));
}

// Reads the "start" query value of a recorded request; a request without one gives 0, since toInt
// returns 0 on failure.
int startOf(const Test::HttpRequestRecord& request)
{
    const QUrl url = QUrl::fromEncoded(request.target());
    return QUrlQuery(url).queryItemValue(QStringLiteral("start")).toInt();
}

// One web list: how to make and fetch it, an answer of two records, the address the fetch asks
// for, and the rows that the answer makes.
struct WebList
{
    // Creates the model through the shared base type, so one test body serves every list.
    std::function<std::unique_ptr<CAbstractListModelPrivate>()> make;
    std::function<void(CAbstractListModelPrivate*)> fetch;
    QByteArray answer;
    // The exact encoded path and query the single fetch must request.
    QByteArray target;
    QStringList rowTexts;
    QStringList items;  // the rows' items under Qt::UserRole, described
};

// Wraps a fetch written against the concrete model into one taking the base pointer. The
// static_cast holds because make always builds a Model of the same type.
template <class Model, class Fetch>
WebList webList(Fetch fetch, const QByteArray& answer, const QByteArray& target,
                const QStringList& rowTexts, const QStringList& items)
{
    return WebList{[] { return std::make_unique<Model>(); },
                   [fetch](CAbstractListModelPrivate* pModel) {
                       fetch(static_cast<Model&>(*pModel));
                   },
                   answer, target, rowTexts, items};
}

// Built once on first call and shared by every data row and test; each answer has two records, so
// a successful fetch always logs "inserted 0-1".
const std::map<QString, WebList>& webLists()
{
    static const QStringList lyricRows{QStringLiteral("Artist 1 - Song 1"),
                                       QStringLiteral("Artist 2 - Song 2")};
    static const QStringList lyricItems{QStringLiteral("Song 1|Artist 1|Album 1"),
                                        QStringLiteral("Song 2|Artist 2|Album 2")};
    // The escaped ampersand in the second genre must come out as "Jazz & Blues", in both the row
    // text and the item.
    static const char genres[] = "<genrelist><genre name=\"Rock\"/><genre name=\"Jazz &amp; Blues\"/></genrelist>";
    static const QStringList genreRows{QStringLiteral("Rock"), QStringLiteral("Jazz & Blues")};
    static const char stations[] =
        "<stationlist><station name=\"Radio A\" id=\"101\" br=\"128\" genre=\"Rock\" ct=\"Band - Song\" lc=\"42\"/>"
        "<station name=\"Radio B\" id=\"102\" br=\"64\" genre=\"Jazz\" ct=\"\" lc=\"0\"/></stationlist>";
    static const QStringList stationRows{QStringLiteral("Radio A"), QStringLiteral("Radio B")};
    static const QStringList stationItems{QStringLiteral("Radio A|101|128|Band - Song|42"),
                                          QStringLiteral("Radio B|102|64||0")};
    static const std::map<QString, WebList> lists{
        {QStringLiteral("lyrics by phrase"),
         webList<CLyricsSearchListModel>(
             [](CLyricsSearchListModel& model) { model.searchByPhrase(QStringLiteral("love & rain"), PAGE); },
             Test::lyricsSearchXml(2),
             "/melodara/services/lyric_search.php?q=love%20%26%20rain&start=0&limit=20", lyricRows,
             lyricItems)},
        {QStringLiteral("lyrics by artist and title"),
         webList<CLyricsSearchListModel>(
             [](CLyricsSearchListModel& model) {
                 // The expected target puts type=songs first and sends the artist and title
                 // unencoded, since both are plain words.
                 model.searchByArtistTitle(QStringLiteral("Queen"), QStringLiteral("Live"), PAGE);
             },
             Test::lyricsSearchXml(2),
             "/melodara/services/muze_music_search?type=songs&artist=Queen&title=Live&start=0&limit=20",
             lyricRows, lyricItems)},
        {QStringLiteral("videos"),
         webList<CVideoSearchListModel>(
             [](CVideoSearchListModel& model) {
                 // The first video's view count, 3000000000, is larger than a 32-bit int can hold,
                 // so the item must keep it whole. The second video lacks views, rating, thumbnail
                 // and search fields, which must come out as 0 and empty.
                 model.search(QStringLiteral("Queen"), QStringLiteral("Live"), PAGE);
             },
             "<videos><video><title>Live at Home</title><views>3000000000</views><rating>4.5</rating>"
             "<video_id>v1</video_id><searchArtist>Queen</searchArtist><searchTitle>Live</searchTitle>"
             "</video><video><title>Second</title><video_id>v2</video_id></video></videos>",
             "/melodara/services/getYouTubeVideoXML?artist=Queen&title=Live&max=20&conn=1&youtube=false",
             {QStringLiteral("Live at Home"), QStringLiteral("Second")},
             {QStringLiteral("Live at Home|3000000000|4.5|v1||Queen|Live"),
              QStringLiteral("Second|0|0|v2|||")})},
        {QStringLiteral("all genres"),
         webList<CRadioGenresListModel>([](CRadioGenresListModel& model) { model.fetchAllGenres(); },
                                        genres, "/sbin/newxml.phtml", genreRows, genreRows)},
        {QStringLiteral("top genres"),
         webList<CRadioGenresListModel>([](CRadioGenresListModel& model) { model.fetchTopGenres(); },
                                        genres, "/melodara/services/shoutcast/getTopGenresXML",
                                        genreRows, genreRows)},
        {QStringLiteral("top stations"),
         webList<CRadioStationsListModel>(
             [](CRadioStationsListModel& model) { model.fetchTopStations(); }, stations,
             "/sbin/newxml.phtml?genre=Top500", stationRows, stationItems)},
        {QStringLiteral("stations of a genre"),
         webList<CRadioStationsListModel>(
             [](CRadioStationsListModel& model) { model.fetchGenreStations(QStringLiteral("Hip Hop")); },
             stations, "/sbin/newxml.phtml?genre=Hip%20Hop", stationRows, stationItems)},
        {QStringLiteral("stations matching a text"),
         webList<CRadioStationsListModel>(
             [](CRadioStationsListModel& model) { model.searchStations(QStringLiteral("Radio Ñandú")); },
             stations, "/sbin/newxml.phtml?search=Radio%20%C3%91and%C3%BA", stationRows, stationItems)},
        {QStringLiteral("places"),
         webList<CLocationsSearchListModel>(
             [](CLocationsSearchListModel& model) { model.search(QStringLiteral("new york")); },
             "<locations><location><name>New York, NY</name><latitude>40.5</latitude>"
             "<longitude>-73.25</longitude></location><location><name>Newark</name>"
             "<latitude>40.75</latitude><longitude>-74.125</longitude></location></locations>",
             "/melodara/services/getLocationsXML?location=new%20york",
             {QStringLiteral("New York, NY"), QStringLiteral("Newark")},
             {QStringLiteral("New York, NY|40.5|-73.25"), QStringLiteral("Newark|40.75|-74.125")})},
    };
    // Keys double as data row names; the targets show spaces sent as %20, an ampersand in a phrase
    // as %26 and non-ASCII letters as UTF-8 percent escapes.
    return lists;
}

// A web list made for one test, with the log of what it tells its views.
struct WebListUnderTest
{
    // Looks up the named list, creates its model and connects the model's notices to log, so every
    // signal from the first fetch on is recorded.
    explicit WebListUnderTest(const QString& name)
        : list(webLists().at(name))
        , pModel(list.make())
    {
        record(pModel.get(), &log);
    }

    // Runs the list's own fetch on this model; calling it again starts another fetch on the same
    // model.
    void fetch() { list.fetch(pModel.get()); }

    const WebList& list;
    QStringList log;  // before the model, whose connections write into it
    const std::unique_ptr<CAbstractListModelPrivate> pModel;
};

// One data row per web list, named by its key, for the tests that run against every list.
void addWebLists()
{
    QTest::addColumn<QString>("list");
    for (const auto& entry : webLists())
        QTest::newRow(qPrintable(entry.first)) << entry.first;
}

} // namespace

class TestModels : public QObject
{
    Q_OBJECT

private:
    // A fresh fixture server for each test, created in init and destroyed in cleanup, so queued
    // answers and recorded requests never leak between tests.
    std::unique_ptr<Test::HttpFixtureServer> m_server;

    // Points both the lyrics and the radio service hosts at one address; every web list in this
    // file reaches its service through these.
    void useHost(const QString& host)
    {
        CServiceHosts::setLyricsHost(host);
        CServiceHosts::setRadioHost(host);
    }

    // The start values of every request in arrival order, including the search requests; lyrics
    // paging is checked through these page numbers.
    QList<int> requestedStarts() const
    {
        QList<int> starts;
        for (const Test::HttpRequestRecord& request : m_server->requests())
            starts << startOf(request);
        return starts;
    }

    QByteArrayList requestedTargets() const
    {
        QByteArrayList targets;
        for (const Test::HttpRequestRecord& request : m_server->requests())
            targets << request.target();
        return targets;
    }

    QString thumbnailUrl(const char* path) const
    {
        return m_server->url(path).toString();
    }

    static CVideoHeader readVideo(const CVideoSearchListModel& model, int row)
    {
        return model.index(row, 0).data(Qt::UserRole).value<CVideoHeader>();
    }

    // Runs a search answered with videos of these thumbnail addresses; the log starts after it.
    bool searchVideos(CVideoSearchListModel& model, QStringList& log, const QStringList& thumbnailUrls)
    {
        m_server->enqueue(Test::HttpAnswer(200, videosWithThumbnails(thumbnailUrls)));
        record(&model, &log);
        model.search(QStringLiteral("Queen"), QStringLiteral("Live"), PAGE);
        const bool ended = waitForCompletes(log, 1);
        log.clear();
        return ended;
    }

private slots:
    // Listens on a port of the server's choosing, and the hosts are set to that port before each
    // test.
    void init()
    {
        m_server = std::make_unique<Test::HttpFixtureServer>();
        useHost(QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
    }

    void cleanup() { m_server.reset(); }

    void dataAnswersRowsOfTheListForTheTwoRoles_data()
    {
        QTest::addColumn<bool>("displayText");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        const int display = Qt::DisplayRole;
        const int user = Qt::UserRole;
        QTest::newRow("display role") << true << 1 << display << QVariant(QStringLiteral("<b>"));
        QTest::newRow("user role") << true << 1 << user << QVariant(QStringLiteral("b"));
        QTest::newRow("display text off") << false << 0 << display << QVariant(QString());
        QTest::newRow("other role") << true << 0 << int(Qt::DecorationRole) << QVariant();
        QTest::newRow("negative row") << true << -1 << display << QVariant();
        QTest::newRow("row past the end") << true << 2 << user << QVariant();
    }

    // Compares validity and type as well as the value, so an empty QString is not accepted where
    // an invalid QVariant is expected. The last check requires an invalid index to give nothing
    // for every role.
    void dataAnswersRowsOfTheListForTheTwoRoles()
    {
        QFETCH(bool, displayText);
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        TextListModel model(displayText);
        model.show({QStringLiteral("a"), QStringLiteral("b")});
        const QVariant value = model.data(model.anyIndex(row), role);
        QCOMPARE(value.isValid(), expected.isValid());
        QCOMPARE(value.userType(), expected.userType());
        QCOMPARE(value, expected);
        QVERIFY(!model.data(QModelIndex(), role).isValid());
    }

    // Replacing rows is expected to remove the entire old list and then insert the entire new one,
    // with nothing emitted for an empty side. For example, three rows replaced by two log "removed
    // 0-2" then "inserted 0-1".
    void replacingRowsAnnouncesTheWholeOldAndNewLists_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("none by none") << 0 << 0 << QStringList();
        QTest::newRow("twenty into an empty list") << 0 << 20 << QStringList{QStringLiteral("inserted 0-19")};
        QTest::newRow("three by none") << 3 << 0 << QStringList{QStringLiteral("removed 0-2")};
        QTest::newRow("three by two")
            << 3 << 2 << QStringList{QStringLiteral("removed 0-2"), QStringLiteral("inserted 0-1")};
    }

    void replacingRowsAnnouncesTheWholeOldAndNewLists()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QStringList, notices);
        const auto rows = [](int count) {
            QStringList rows;
            for (int row = 0; row < count; ++row)
                rows << QString::number(row);
            return rows;
        };
        QStringList log;
        TextListModel model(true);
        model.show(rows(before));
        // Recording starts only after the first show, so just the replacement's notices are
        // compared.
        record(&model, &log);
        model.show(rows(after));
        QCOMPARE(log, notices);
        QCOMPARE(model.rowCount(), after);
    }

    void fetchShowsTheAnswerBetweenStartedAndComplete_data() { addWebLists(); }

    void fetchShowsTheAnswerBetweenStartedAndComplete()
    {
        QFETCH(QString, list);
        WebListUnderTest web(list);
        m_server->enqueue(Test::HttpAnswer(200, web.list.answer));

        // "started" must be logged before fetch returns, while the rows and "complete" follow once
        // the answer arrives.
        web.fetch();
        QCOMPARE(web.log, QStringList{QStringLiteral("started")});
        QVERIFY(waitForCompletes(web.log, 1));
        QCOMPARE(web.log, (QStringList{QStringLiteral("started"), QStringLiteral("inserted 0-1"),
                                       QStringLiteral("complete")}));
        QCOMPARE(requestedTargets(), QByteArrayList{web.list.target});
        QCOMPARE(rowTexts(*web.pModel), web.list.rowTexts);
        QCOMPARE(userItems(*web.pModel), web.list.items);
    }

    // A refused address leaves the request with the previous one, which must not go out again.
    void refusedStartSendsNothingAndTellsNothing_data() { addWebLists(); }

    // After one good fetch, an unusable host makes the next fetch drop the current rows ("removed
    // 0-1") without logging "started" or "complete". No second request reaches the server.
    void refusedStartSendsNothingAndTellsNothing()
    {
        QFETCH(QString, list);
        WebListUnderTest web(list);
        m_server->enqueue(Test::HttpAnswer(200, web.list.answer));
        web.fetch();
        QVERIFY(waitForCompletes(web.log, 1));

        web.log.clear();
        useHost(QStringLiteral("bad host name"));
        web.fetch();
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(web.log, QStringList{QStringLiteral("removed 0-1")});
        QCOMPARE(m_server->requests().size(), 1);
    }

    void failedAnswerEndsTheFetchWithNoRows_data() { addWebLists(); }

    // A 500 answer still brackets the fetch with "started" and "complete", but no rows are
    // inserted.
    void failedAnswerEndsTheFetchWithNoRows()
    {
        QFETCH(QString, list);
        WebListUnderTest web(list);
        m_server->enqueue(Test::HttpAnswer(500));
        QTest::ignoreMessage(QtCriticalMsg, SERVER_ERROR_LOG);
        web.fetch();
        QVERIFY(waitForCompletes(web.log, 1));
        QCOMPARE(web.log, (QStringList{QStringLiteral("started"), QStringLiteral("complete")}));
        QCOMPARE(web.pModel->rowCount(), 0);
    }

    void fetchWhileOneRunsCancelsIt_data() { addWebLists(); }

    // The first answer is held until release. A second fetch while it waits must end the first
    // with "complete" and no rows, then run in full. The held answer, freed afterwards, must
    // change nothing within QUIET_MS.
    void fetchWhileOneRunsCancelsIt()
    {
        QFETCH(QString, list);
        WebListUnderTest web(list);
        m_server->enqueue(Test::HttpAnswer(200, web.list.answer).held());
        m_server->enqueue(Test::HttpAnswer(200, web.list.answer));
        web.fetch();
        // Waiting for the first request to arrive makes sure the second fetch interrupts a running
        // one, not one still queued.
        QVERIFY(m_server->waitForRequests(1));

        web.fetch();
        QVERIFY(waitForCompletes(web.log, 2));
        m_server->release();
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(web.log, (QStringList{QStringLiteral("started"), QStringLiteral("complete"),
                                       QStringLiteral("started"), QStringLiteral("inserted 0-1"),
                                       QStringLiteral("complete")}));
        QCOMPARE(rowTexts(*web.pModel), web.list.rowTexts);
    }

    // Page sizes the server answers in turn. A page shorter than PAGE ends the paging, and an
    // empty page after a full one shows that exact fit.
    void lyricsPagesAreAskedByNumberUntilAShortOne_data()
    {
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::newRow("no results") << QList<int>{0};
        QTest::newRow("short first page") << QList<int>{7};
        QTest::newRow("full, then short") << QList<int>{20, 7};
        QTest::newRow("last page exactly full") << QList<int>{20, 20, 0};
    }

    void lyricsPagesAreAskedByNumberUntilAShortOne()
    {
        // Pages are numbered on from each other: for sizes 20, 20, 0 the answers start at rows 1,
        // 21 and 41, so the first rows shown read "Artist 1 - Song 1" and then "Artist 21 - Song
        // 21".
        QFETCH(QList<int>, pageSizes);
        QList<int> firstNumbers;
        int first = 1;
        for (int size : pageSizes) {
            m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(size, first)));
            firstNumbers << first;
            first += size;
        }
        QStringList log;
        CLyricsSearchListModel model;
        record(&model, &log);

        model.searchByPhrase(QStringLiteral("rain"), PAGE);
        QList<int> expectedStarts;
        // The first page comes from the search itself and each later one from fetchNextPage. The
        // start parameter must equal the page index, so the request goes out by page number, not
        // by row offset.
        for (int page = 0; page < pageSizes.size(); ++page) {
            if (page > 0)
                model.fetchNextPage(PAGE);
            QVERIFY(waitForCompletes(log, page + 1));
            // An empty page after the first leaves the page before it on view.
            const int onView = page > 0 && pageSizes.at(page) == 0 ? page - 1 : page;
            QCOMPARE(model.rowCount(), pageSizes.at(onView));
            if (model.rowCount() > 0) {
                QCOMPARE(model.index(0, 0).data().toString(),
                         QStringLiteral("Artist %1 - Song %1").arg(firstNumbers.at(onView)));
            }
            expectedStarts << page;
        }
        // Once a short or empty page has ended the search, asking for more must log nothing and
        // send no request.
        log.clear();
        model.fetchNextPage(PAGE);
        Test::runEventLoop(QUIET_MS);
        QVERIFY(log.isEmpty());
        QCOMPARE(requestedStarts(), expectedStarts);
    }

    // A failed middle page logs "started" and "complete" but keeps the first page's 20 rows on
    // view. The next fetchNextPage asks for the same page number again, giving starts 0, 1, 1.
    void failedLyricsPageKeepsTheRowsOnViewAndIsAskedAgain()
    {
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(PAGE)));
        m_server->enqueue(Test::HttpAnswer(500));
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(5, 21)));
        QStringList log;
        CLyricsSearchListModel model;
        record(&model, &log);
        model.searchByPhrase(QStringLiteral("rain"), PAGE);
        QVERIFY(waitForCompletes(log, 1));

        log.clear();
        QTest::ignoreMessage(QtCriticalMsg, SERVER_ERROR_LOG);
        model.fetchNextPage(PAGE);
        QVERIFY(waitForCompletes(log, 1));
        QCOMPARE(log, (QStringList{QStringLiteral("started"), QStringLiteral("complete")}));
        QCOMPARE(model.rowCount(), PAGE);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Artist 1 - Song 1"));

        model.fetchNextPage(PAGE);
        QVERIFY(waitForCompletes(log, 2));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Artist 21 - Song 21"));
        QCOMPARE(requestedStarts(), (QList<int>{0, 1, 1}));
    }

    // While the first page is still held, fetchNextPage must send nothing, and the later log holds
    // just the first page's three entries.
    void lyricsFetchMoreWhileAPageLoadsSendsNothing()
    {
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(PAGE)).held());
        QStringList log;
        CLyricsSearchListModel model;
        record(&model, &log);
        model.searchByPhrase(QStringLiteral("rain"), PAGE);
        QVERIFY(m_server->waitForRequests(1));

        model.fetchNextPage(PAGE);
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(m_server->requests().size(), 1);
        m_server->release();
        QVERIFY(waitForCompletes(log, 1));
        QCOMPARE(log, (QStringList{QStringLiteral("started"), QStringLiteral("inserted 0-19"),
                                   QStringLiteral("complete")}));
    }

    // A search pages from its own first page, even on a model whose last search reached its end.
    void newLyricsSearchStartsAtTheFirstPage()
    {
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(PAGE)));
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(7, 21)));
        m_server->enqueue(Test::HttpAnswer(200, Test::lyricsSearchXml(3, 101)));
        QStringList log;
        CLyricsSearchListModel model;
        record(&model, &log);
        model.searchByPhrase(QStringLiteral("rain"), PAGE);
        QVERIFY(waitForCompletes(log, 1));
        model.fetchNextPage(PAGE);
        QVERIFY(waitForCompletes(log, 2));

        // The earlier search reached its end with a short page of 7. The new search must still
        // request start 0 and show its own three rows from number 101.
        model.searchByArtistTitle(QStringLiteral("Queen"), QStringLiteral("Live"), PAGE);
        QVERIFY(waitForCompletes(log, 3));
        QCOMPARE(requestedStarts(), (QList<int>{0, 1, 0}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Artist 101 - Song 101"));
    }

    // Row 1's download fails and is asked for twice while queued; row 2 has no picture address,
    // and row 5 one that no download may take (which must not fetch the previous row's again).
    void videoThumbnailsLoadOneAtATimeAsRowsAreRead()
    {
        // Only row 0's picture is held, so the tests can watch how downloads queue behind it.
        m_server->setAnswer("/t/0.png", Test::HttpAnswer(200, png(Qt::red)).held());
        m_server->setAnswer("/t/1.png", Test::HttpAnswer(500));
        m_server->setAnswer("/t/3.png", Test::HttpAnswer(200, png(Qt::green)));
        m_server->setAnswer("/t/4.png", Test::HttpAnswer(200, png(Qt::blue)));
        QStringList log;
        CVideoSearchListModel model;
        QVERIFY(searchVideos(model, log,
                             {thumbnailUrl("/t/0.png"), thumbnailUrl("/t/1.png"), QString(),
                              thumbnailUrl("/t/3.png"), thumbnailUrl("/t/4.png"),
                              QStringLiteral("ftp://127.0.0.1/t/5.png")}));
        // Reading each row through the user role asks for its thumbnail to load; every row must
        // answer with no picture until its download finishes.
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(readVideo(model, row).getThumbnail().isNull());
        // Row 1 is read a second time while it waits in the queue.
        readVideo(model, 1);
        QVERIFY(m_server->waitForRequests(2));
        Test::runEventLoop(QUIET_MS);
        // Two requests are the search and row 0's held picture: the other downloads wait in turn,
        // and reading row 1 twice must not send anything early.
        QCOMPARE(m_server->requests().size(), 2);

        QTest::ignoreMessage(QtCriticalMsg, SERVER_ERROR_LOG);
        m_server->release();
        // Row 1's 500 answer logs the error. Row 2 has no address and row 5 an ftp address, so
        // only rows 0, 3 and 4 report a change.
        QVERIFY(Test::waitUntil([&] { return log.contains(QStringLiteral("changed 4-4")); }, WAIT_MS));
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(log, (QStringList{QStringLiteral("changed 0-0"), QStringLiteral("changed 3-3"),
                                   QStringLiteral("changed 4-4")}));
        // Skips the search request; each picture address is requested once, in row order, with
        // none for rows 2 and 5.
        QCOMPARE(requestedTargets().mid(1),
                 (QByteArrayList{"/t/0.png", "/t/1.png", "/t/3.png", "/t/4.png"}));
        QCOMPARE(model.getItems().at(0).getThumbnail().toImage().pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(model.getItems().at(1).getThumbnail().isNull());
        QVERIFY(model.getItems().at(2).getThumbnail().isNull());
        QCOMPARE(model.getItems().at(4).getThumbnail().toImage().pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(model.getItems().at(5).getThumbnail().isNull());

        // Rows whose pictures loaded answer from memory: reading them again adds no request, and
        // the total stays at five (the search plus four pictures).
        for (int row : {0, 3, 4})
            QVERIFY(!readVideo(model, row).getThumbnail().isNull());
        Test::runEventLoop(QUIET_MS);
        QCOMPARE(m_server->requests().size(), 5);
    }

    // A thumbnail is kept at the service's size; one declaring 20000 x 20000 pixels is refused
    // before it is decoded, and its row keeps the loading picture.
    void videoThumbnailsAreBounded()
    {
        m_server->setAnswer("/t/huge.png",
                            Test::HttpAnswer(200, Test::blackPngOf(QSize(20000, 20000))));
        m_server->setAnswer("/t/large.png",
                            Test::HttpAnswer(200, Test::pngOf(Qt::red, QSize(480, 360))));
        QStringList log;
        CVideoSearchListModel model;
        // 20000 x 20000 is checked from the picture's declared size before decoding, so row 0 gets
        // no change notice and keeps no picture.
        QVERIFY(searchVideos(model, log, {thumbnailUrl("/t/huge.png"), thumbnailUrl("/t/large.png")}));
        QTest::ignoreMessage(QtCriticalMsg,
                             "CPictureReader::read picture of 20000x20000 pixels refused");
        readVideo(model, 0);
        readVideo(model, 1);
        QVERIFY(Test::waitUntil([&] { return log.contains(QStringLiteral("changed 1-1")); }, WAIT_MS));
        QCOMPARE(log, QStringList{QStringLiteral("changed 1-1")});
        QVERIFY(model.getItems().at(0).getThumbnail().isNull());
        // The 480 x 360 picture is stored at 120 x 90, a quarter of each side.
        QCOMPARE(model.getItems().at(1).getThumbnail().size(), QSize(120, 90));
    }

    // A new search while a thumbnail download is held must drop that download: releasing it
    // afterwards neither sets a picture on the new list's row 0 nor logs any change.
    void newVideoSearchAbandonsTheThumbnailDownload()
    {
        m_server->enqueue(Test::HttpAnswer(200, videosWithThumbnails({thumbnailUrl("/t/old.png")})));
        m_server->setAnswer("/t/old.png", Test::HttpAnswer(200, png(Qt::red)).held());
        QStringList log;
        CVideoSearchListModel model;
        record(&model, &log);
        model.search(QStringLiteral("Queen"), QStringLiteral("Live"), PAGE);
        QVERIFY(waitForCompletes(log, 1));
        readVideo(model, 0);
        // Two requests are the search and the held thumbnail, so the second search starts while
        // the download is still running.
        QVERIFY(m_server->waitForRequests(2));

        m_server->enqueue(Test::HttpAnswer(200, videosWithThumbnails({thumbnailUrl("/t/new.png")})));
        model.search(QStringLiteral("Queen"), QStringLiteral("Rain"), PAGE);
        QVERIFY(waitForCompletes(log, 2));
        m_server->release();
        Test::runEventLoop(QUIET_MS);
        QVERIFY(model.getItems().at(0).getThumbnail().isNull());
        QVERIFY(!log.join(QLatin1Char(' ')).contains(QLatin1String("changed")));
    }

    // Runs against the local services instead of the fixture server, paging lyrics found with an
    // empty artist and title, then loading one real video thumbnail.
    void listsPageThroughTheLocalServices()
    {
        Test::LocalServer server;
        QVERIFY(server.start());
        useHost(server.hostAndPort());
        QStringList log;
        CLyricsSearchListModel lyrics;
        record(&lyrics, &log);
        lyrics.searchByArtistTitle(QString(), QString(), PAGE);
        QVERIFY(waitForCompletes(log, 1));
        // The local catalogue's songs fill four pages, the last one partly; asking past it
        // starts nothing.
        const int pages = 4;
        // Pages 1 to 3 each add a completed fetch. On page 4 the previous page was the partial
        // last one, so nothing starts and qMin keeps the expected total at 4, which is already
        // met.
        for (int page = 1; page <= pages; ++page) {
            lyrics.fetchNextPage(PAGE);
            QVERIFY(waitForCompletes(log, qMin(page + 1, pages)));
        }
        QCOMPARE(log.count(QStringLiteral("started")), pages);
        // The last page shown is the partial one: at least one row and fewer than PAGE.
        QVERIFY(lyrics.rowCount() > 0 && lyrics.rowCount() < PAGE);

        log.clear();
        CVideoSearchListModel videos;
        record(&videos, &log);
        // The artist and title contain an ampersand and a slash, which must be carried through to
        // the service intact for the search to find rows.
        videos.search(QStringLiteral("Ana & Los Vientos"), QStringLiteral("Day/Night"), PAGE);
        QVERIFY(waitForCompletes(log, 1));
        QVERIFY(videos.rowCount() > 0);
        readVideo(videos, 0);
        QVERIFY(Test::waitUntil([&] { return log.contains(QStringLiteral("changed 0-0")); }, WAIT_MS));
        // The thumbnail from the local service is stored at 120 x 90, the same size as in
        // videoThumbnailsAreBounded.
        QCOMPARE(readVideo(videos, 0).getThumbnail().size(), QSize(120, 90));
        // The local server must shut down cleanly as part of the test.
        QVERIFY(server.stop());
    }
};

MELODARA_TEST_MAIN(TestModels)
#include "tst_models.moc"
