// Reading the web services' XML answers: records and fields of every answer, numbers that do not
// convert, the shared text collection, answers nested too deep, and real numbers under a
// decimal-comma system locale.
#include "protocol/cgetadshttpresponse.h"
#include "protocol/cgetalbumpicturehttpresponse.h"
#include "protocol/cgetlyrichttpresponse.h"
#include "protocol/csearchlocationbyiphttpresponse.h"
#include "protocol/csearchlocationshttpresponse.h"
#include "protocol/csearchlyricshttpresponse.h"
#include "protocol/csearchmapmarkershttpresponse.h"
#include "protocol/csearchshoutcastradiogenrehttpresponse.h"
#include "protocol/csearchshoutcastradiostationshttpresponse.h"
#include "protocol/csearchytbvideohttpresponse.h"
#include "protocol/cxmlnestingguard.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QLocale>
#include <QProcessEnvironment>

#include <cstdio>

using namespace Orvik;

namespace {

// The reader's own report after a callback refused the document.
const QString CONSUMER_STOPPED = QStringLiteral("CXmlHttpResponse::fatalError: error triggered by consumer");

// Set in the child process that runs the parse tables again under another system locale.
bool s_inLocaleRun = false;

// Collects the critical messages written while it lives; other messages pass on.
class CriticalMessages
{
public:
    // The handler is reached only through the single static pointer, so only one instance may be
    // alive at a time. The handler it replaces is kept so it can be put back.
    CriticalMessages()
        : m_previous(qInstallMessageHandler(&record))
    {
        s_pCurrent = this;
    }
    ~CriticalMessages()
    {
        // Puts back the handler that was installed before, so messages after the block go wherever
        // they went before.
        qInstallMessageHandler(m_previous);
        s_pCurrent = nullptr;
    }

    QStringList texts;

private:
    // Critical messages are captured and not forwarded, so they never reach QTest and need no
    // ignoreMessage. Other message types go on to the previous handler, if there was one.
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtCriticalMsg)
            s_pCurrent->texts << text;
        else if (s_pCurrent->m_previous)
            s_pCurrent->m_previous(type, context, text);
    }

    // The live instance that record writes into. It is null while no instance exists.
    static CriticalMessages* s_pCurrent;
    QtMessageHandler m_previous;
};

CriticalMessages* CriticalMessages::s_pCurrent = nullptr;

// Read from the system locale, which the child run sets through LC_ALL. This decides which way the
// "comma" rows are built.
bool systemUsesDecimalComma()
{
    return QLocale::system().decimalPoint() == QLatin1Char(',');
}

QString fields(const QStringList& values)
{
    return values.join(QLatin1Char('|'));
}

// Prints 12 significant digits in 'g' form, so 40.71648 comes out as 40.71648 and 4.5 as 4.5.
// QString::number always uses ".", whatever the locale, so the expected texts hold under both
// locale runs.
QString real(double value)
{
    return QString::number(value, 'g', 12);
}

// Every parse table: the body, whether it parses, its records written as text, and the critical
// messages that it logs.
void addParseColumns()
{
    // Every parse test shares these four columns, so checkParse can fetch them the same way for
    // every answer type.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("messages");
}

// An accepted row expects no critical message at all. Any logged text fails the row.
void accepted(const char* name, const QByteArray& xml, const QStringList& records)
{
    QTest::newRow(name) << xml << true << records << QStringList();
}

// A field that does not convert: its own message, then the reader's report of the refusal.
void refused(const char* name, const QByteArray& xml, const QString& message)
{
    // The order matters: the field's own message comes first, then the reader's report that the
    // callback stopped the document.
    QTest::newRow(name) << xml << false << QStringList() << QStringList{message, CONSUMER_STOPPED};
}

// "25,09" is a number only where the system writes decimals with a comma.
void acceptedUnderDecimalComma(const char* name, const QByteArray& xml, const QStringList& records,
                               const QString& message)
{
    // Under a full stop "4,5" or "25,09" is refused with the given message. Under a decimal comma
    // the same body must parse to the given records.
    if (systemUsesDecimalComma())
        accepted(name, xml, records);
    else
        refused(name, xml, message);
}

// Elements of places and map points at a latitude and longitude, written as given.
QByteArray place(const char* latitude, const char* longitude)
{
    // The values are pasted in raw, so rows can pass texts such as "nan", "inf" or "-180.5".
    return QByteArray("<location><name>P</name><latitude>") + latitude + "</latitude><longitude>"
           + longitude + "</longitude></location>";
}

QByteArray mapPoint(const char* latitude, const char* longitude)
{
    return QByteArray("<mapPoint><lat>") + latitude + "</lat><long>" + longitude + "</long></mapPoint>";
}

// Elements nested that deep, each closed again: a well-formed document.
QByteArray nestedDocument(int depth)
{
    // Depth 3 gives "<a><a><a></a></a></a>". Depth 0 gives an empty byte array.
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

// The message is prefixed with the given class name and ends with CXmlNestingGuard::MAX_DEPTH, so
// the expected text follows the bound if it changes.
QString tooDeepMessage(const char* className)
{
    return QStringLiteral("%1::startElement answer nested deeper than %2 elements")
        .arg(QLatin1String(className))
        .arg(CXmlNestingGuard::MAX_DEPTH);
}

// The documents that every answer refuses: one nested deep enough to exhaust the reader's stack,
// were it read to the end, a malformed one and an empty one.
void addBrokenDocuments(const char* className)
{
    // With 100000 levels, only the nesting message and the stop report are expected, so reading
    // stops at the bound rather than descending further.
    QTest::newRow("nested 100000 deep")
        << nestedDocument(100000) << false << QStringList()
        << QStringList{tooDeepMessage(className), CONSUMER_STOPPED};
    // The reader alone reports a malformed or empty body. No field message comes before its
    // report.
    QTest::newRow("malformed") << QByteArray("<a><b>x</a>") << false << QStringList()
                               << QStringList{QStringLiteral("CXmlHttpResponse::fatalError: tag mismatch")};
    QTest::newRow("empty body") << QByteArray() << false << QStringList()
                                << QStringList{QStringLiteral("CXmlHttpResponse::fatalError: unexpected end of file")};
}

// Parses each row's body into a fresh Response, capturing critical messages only while parse runs.
// The captured messages must equal the row's list exactly and in order, and the result must match.
// Records are compared only for rows that parse.
template <class Response, class Describe>
void checkParse(Describe describe)
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, parsed);
    QFETCH(QStringList, records);
    QFETCH(QStringList, messages);
    Response response;
    bool result = false;
    QStringList logged;
    {
        // The capturing handler lives only inside this block, so only messages written by parse
        // itself are collected.
        CriticalMessages log;
        result = response.parse(xml);
        logged = log.texts;
    }
    QCOMPARE(logged, messages);
    QCOMPARE(result, parsed);
    if (parsed)
        QCOMPARE(describe(response), records);
}

// Turns each item of getItems into one text through describeItem, keeping the answer's order.
template <class Response, class Describe>
QStringList describeItems(const Response& response, Describe describeItem)
{
    QStringList records;
    for (const auto& item : response.getItems())
        records << describeItem(item);
    return records;
}

// Records the text collected at every end tag.
class TextRecorder : public CXmlHttpResponse
{
public:
    // The name passed to the base class becomes the prefix of its messages, as
    // tooDeepMessage("TextRecorder") in the nesting test shows.
    TextRecorder()
        : CXmlHttpResponse("TextRecorder")
    {
    }

    // Appends localName=getText at every end tag. Returning true lets parsing go on.
    bool endElement(const QString&, const QString& localName, const QString&) override
    {
        ends << localName + QLatin1Char('=') + getText();
        return true;
    }

    QStringList ends;
};

} // namespace

class TestResponses : public QObject
{
    Q_OBJECT

private slots:
    // At "</a>" the text is "x  ": it runs from the latest start tag, "<b>", across the nested end
    // tag, rather than holding only a's own whitespace.
    void textIsEverythingSinceTheLatestStartTag()
    {
        TextRecorder recorder;
        QVERIFY(recorder.parse("<a><b>x</b>  </a>"));
        QCOMPARE(recorder.ends, (QStringList{QStringLiteral("b=x"), QStringLiteral("a=x  ")}));
    }

    void nestingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("parsed");
        // A document exactly MAX_DEPTH deep parses, and one level more is refused.
        const int bound = CXmlNestingGuard::MAX_DEPTH;
        QTest::newRow("at the bound") << nestedDocument(bound) << true;
        QTest::newRow("one beyond") << nestedDocument(bound + 1) << false;
        // A thousand siblings, each MAX_DEPTH-1 deep inside one <list>, reach the bound but not
        // beyond it. The guard counts elements open at once, not elements seen in total.
        QTest::newRow("wide and shallow")
            << "<list>" + nestedDocument(bound - 1).repeated(1000) + "</list>" << true;
    }

    void nestingIsBounded()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, parsed);
        TextRecorder recorder;
        if (!parsed) {
            // checkParse is not used here, so the two expected critical messages are declared to
            // QTest instead.
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(tooDeepMessage("TextRecorder")));
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(CONSUMER_STOPPED));
        }
        QCOMPARE(recorder.parse(xml), parsed);
        // Every element of a refused document before the one too deep is still open.
        QCOMPARE(recorder.ends.isEmpty(), !parsed);
    }

    // A response takes only one document. The second parse returns false and the Rock genre from
    // the first stays the only item.
    void secondParseIsRefusedAndChangesNothing()
    {
        CSearchShoutcastRadioGenreHttpResponse response;
        QVERIFY(response.parse("<list><genre name=\"Rock\"/></list>"));
        QVERIFY(!response.parse("<list><genre name=\"Jazz\"/></list>"));
        QCOMPARE(response.getItems().size(), 1);
        QCOMPARE(response.getItems().first().name, QStringLiteral("Rock"));
    }

    void timedLyric_data()
    {
        addParseColumns();
        // Line text is trimmed, so "  First line\n" becomes "First line". A groupId of 5000000000,
        // past the 32-bit range, is still accepted.
        accepted("lines with song fields",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lyricResult><lyric>"
                 "<title>Song</title><artist>A</artist><year>1999</year><version>2</version>"
                 "<lyricsLocked>0</lyricsLocked><lyricsBlocked>1</lyricsBlocked>"
                 "<groupId>5000000000</groupId><lastUpdate>2010-05-01 12:30:00</lastUpdate>"
                 "<line timing=\"1000\">  First line\n</line>"
                 "<line timing=\"2500\">Zweite Zeile \xe2\x9c\x93</line></lyric></lyricResult>",
                 {QStringLiteral("1000|First line"), QStringLiteral("2500|Zweite Zeile ✓")});
        // A line holding only whitespace is dropped. A missing or empty timing attribute gives 0.
        accepted("blank line dropped, missing timing is 0",
                 "<lyric><line timing=\"5\">  \n </line><line>No timing</line>"
                 "<line timing=\"\">Empty timing</line></lyric>",
                 {QStringLiteral("0|No timing"), QStringLiteral("0|Empty timing")});
        // Each lyric element starts the list again, so only the lines of the last one remain.
        accepted("the last lyric element counts",
                 "<r><lyric><line>old</line></lyric><lyric><line timing=\"7\">new</line></lyric></r>",
                 {QStringLiteral("7|new")});
        accepted("empty numbers and date count as zero",
                 "<lyric><year></year><version/><lyricsLocked></lyricsLocked><lyricsBlocked/>"
                 "<groupId></groupId><lastUpdate></lastUpdate><line>x</line></lyric>",
                 {QStringLiteral("0|x")});
        // The body is decoded with the encoding named in the XML declaration, so the single byte
        // in the body reads as the expected letter.
        accepted("text decoded as the declaration says",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><lyric><line>Bj\xf6rk</line></lyric>",
                 {QStringLiteral("0|Björk")});
        // Timing is checked when the line starts, so its message names startElement. The song's
        // fields are checked at their end tags.
        QTest::newRow("timing with letters")
            << QByteArray("<lyric><line timing=\"12a\">x</line></lyric>") << false << QStringList()
            << QStringList{QStringLiteral("CGetLyricHttpResponse::startElement invalid timing attribute: 12a"),
                           CONSUMER_STOPPED};
        // Numbers must convert whole, so a trailing letter refuses the document.
        refused("year with trailing letters", "<lyric><year>1999x</year></lyric>",
                QStringLiteral("CGetLyricHttpResponse::endElement invalid year value: 1999x"));
        refused("version", "<lyric><version>v2</version></lyric>",
                QStringLiteral("CGetLyricHttpResponse::endElement invalid version value: v2"));
        refused("lyricsLocked", "<lyric><lyricsLocked>yes</lyricsLocked></lyric>",
                QStringLiteral("CGetLyricHttpResponse::endElement invalid lyricsLocked value: yes"));
        refused("lyricsBlocked", "<lyric><lyricsBlocked>no</lyricsBlocked></lyric>",
                QStringLiteral("CGetLyricHttpResponse::endElement invalid lyricsBlocked value: no"));
        refused("groupId", "<lyric><groupId>g1</groupId></lyric>",
                QStringLiteral("CGetLyricHttpResponse::endElement invalid groupId value: g1"));
        // lastUpdate needs both a date and a time, so a date alone is refused.
        refused("lastUpdate without time", "<lyric><lastUpdate>2010-05-01</lastUpdate></lyric>",
                QStringLiteral("CGetLyricHttpResponse::endElement invalid lastUpdate value: 2010-05-01"));
        addBrokenDocuments("CGetLyricHttpResponse");
    }

    void timedLyric()
    {
        checkParse<CGetLyricHttpResponse>([](const CGetLyricHttpResponse& response) {
            return describeItems(response, [](const CGetLyricHttpResponse::Item& line) {
                return fields({QString::number(line.timing), line.text});
            });
        });
    }

    void albumPicture_data()
    {
        addParseColumns();
        // Image addresses are kept untrimmed, unlike lyric lines, so the leading space of the
        // large address survives.
        accepted("three sizes",
                 "<albumArt><smallImageUrl>http://s/1.jpg</smallImageUrl>"
                 "<mediumImageUrl>http://s/2.jpg</mediumImageUrl>"
                 "<largeImageUrl> http://s/3.jpg</largeImageUrl></albumArt>",
                 {QStringLiteral("http://s/1.jpg"), QStringLiteral("http://s/2.jpg"),
                  QStringLiteral(" http://s/3.jpg")});
        // Unknown elements are skipped, and sizes that are never given stay empty strings.
        accepted("no addresses", "<albumArt><unknown>x</unknown></albumArt>",
                 {QString(), QString(), QString()});
        addBrokenDocuments("CGetAlbumPictureHttpResponse");
    }

    void albumPicture()
    {
        checkParse<CGetAlbumPictureHttpResponse>([](const CGetAlbumPictureHttpResponse& response) {
            return QStringList{response.getSmallImageUrl(), response.getMediumImageUrl(),
                               response.getLargeImageUrl()};
        });
    }

    void adverts_data()
    {
        addParseColumns();
        // Missing fields stay empty. The second advert has no provider and no image.
        accepted("two adverts in document order",
                 "<ads><ad ad_provider=\"p1\"><url>http://a/</url><text>Buy</text>"
                 "<image>http://a/i.png</image></ad><ad><url>http://b/</url><text>Sell</text></ad></ads>",
                 {QStringLiteral("p1|http://a/|Buy|http://a/i.png"), QStringLiteral("|http://b/|Sell|")});
        // Each ad element starts a fresh item, so the url read before it is discarded.
        accepted("fields before the ad element are lost",
                 "<ads><url>lost</url><ad ad_provider=\"p\"><text>t</text></ad></ads>",
                 {QStringLiteral("p||t|")});
        accepted("no adverts", "<ads/>", {});
        addBrokenDocuments("CGetAdsHttpResponse");
    }

    void adverts()
    {
        checkParse<CGetAdsHttpResponse>([](const CGetAdsHttpResponse& response) {
            return describeItems(response, [](const CGetAdsHttpResponse::Item& ad) {
                return fields({ad.provider, ad.url, ad.text, ad.image});
            });
        });
    }

    void lyricsSearch_data()
    {
        addParseColumns();
        // Every result starts cleared, so the second result carries none of the first's fields and
        // its numbers read as 0. A songId of 5000000000 needs more than 32 bits.
        accepted("two results, the second cleared",
                 "<results><result><artist>Queen</artist><album>Jazz</album><title>Mustapha</title>"
                 "<songId>5000000000</songId><full_line>Allah, Allah</full_line>"
                 "<lyricGroupId>12</lyricGroupId><lyricLineId>-3</lyricLineId><weight>77</weight></result>"
                 "<result><title>Second</title></result></results>",
                 {QStringLiteral("Queen|Jazz|Mustapha|5000000000|Allah, Allah|12|-3|77"),
                  QStringLiteral("||Second|0||0|0|0")});
        // An empty songId counts as 0, while an empty weight is refused. Each field has its own
        // rule for empty text.
        accepted("empty songId is 0",
                 "<results><result><songId></songId><weight>1</weight></result></results>",
                 {QStringLiteral("|||0||0|0|1")});
        accepted("no results", "<results/>", {});
        refused("empty weight", "<results><result><weight></weight></result></results>",
                QStringLiteral("CSearchLyricsHttpResponse::endElement invalid weight value: "));
        refused("songId", "<results><result><songId>abc</songId></result></results>",
                QStringLiteral("CSearchLyricsHttpResponse::endElement invalid songId value: abc"));
        refused("lyricGroupId", "<results><result><lyricGroupId>x1</lyricGroupId></result></results>",
                QStringLiteral("CSearchLyricsHttpResponse::endElement invalid lyricGroupId value: x1"));
        // Integer fields refuse fractions: "1.5" fails, while "-3" was accepted above.
        refused("lyricLineId", "<results><result><lyricLineId>1.5</lyricLineId></result></results>",
                QStringLiteral("CSearchLyricsHttpResponse::endElement invalid lyricLineId value: 1.5"));
        addBrokenDocuments("CSearchLyricsHttpResponse");
    }

    void lyricsSearch()
    {
        checkParse<CSearchLyricsHttpResponse>([](const CSearchLyricsHttpResponse& response) {
            return describeItems(response, [](const CSearchLyricsHttpResponse::Item& result) {
                return fields({result.artist, result.album, result.title,
                               QString::number(result.songId), result.full_line,
                               QString::number(result.lyricGroupId),
                               QString::number(result.lyricLineId), QString::number(result.weight)});
            });
        });
    }

    void videoSearch_data()
    {
        addParseColumns();
        // 3000000000 views need more than 32 bits, and the rating keeps its fraction. The second
        // video starts with every field cleared.
        accepted("views past 2^31, rating with a fraction",
                 "<videos><video><title>Live</title><description>d</description>"
                 "<views>3000000000</views><rating>4.5</rating><seconds>215</seconds>"
                 "<video_id>abc_1</video_id><thumbnail>http://t/1.jpg</thumbnail>"
                 "<searchArtist>Queen</searchArtist><searchTitle>Live</searchTitle></video>"
                 "<video><title>Second</title></video></videos>",
                 {QStringLiteral("Live|d|3000000000|4.5|215|abc_1|http://t/1.jpg|Queen|Live"),
                  QStringLiteral("Second||0|0|0||||")});
        // Empty views, rating and seconds count as zero here, unlike an empty latitude in the
        // position answers.
        accepted("empty numbers count as zero",
                 "<videos><video><views></views><rating/><seconds></seconds></video></videos>",
                 {QStringLiteral("||0|0|0||||")});
        acceptedUnderDecimalComma("rating with a comma",
                                  "<videos><video><rating>4,5</rating></video></videos>",
                                  {QStringLiteral("||0|4.5|0||||")},
                                  QStringLiteral("CSearchYtbVideoHttpResponse::endElement invalid raiting value: 4,5"));
        refused("views", "<videos><video><views>many</views></video></videos>",
                QStringLiteral("CSearchYtbVideoHttpResponse::endElement invalid views value: many"));
        refused("rating", "<videos><video><rating>good</rating></video></videos>",
                QStringLiteral("CSearchYtbVideoHttpResponse::endElement invalid raiting value: good"));
        refused("seconds", "<videos><video><seconds>3m</seconds></video></videos>",
                QStringLiteral("CSearchYtbVideoHttpResponse::endElement invalid seconds value: 3m"));
        addBrokenDocuments("CSearchYtbVideoHttpResponse");
    }

    void videoSearch()
    {
        checkParse<CSearchYtbVideoHttpResponse>([](const CSearchYtbVideoHttpResponse& response) {
            return describeItems(response, [](const CSearchYtbVideoHttpResponse::Item& video) {
                return fields({video.title, video.description, QString::number(video.views),
                               real(video.rating), QString::number(video.seconds), video.video_id,
                               video.thumbnail, video.searchArtist, video.searchTitle});
            });
        });
    }

    void locationSearch_data()
    {
        addParseColumns();
        // Coordinates keep all their digits, so 40.71648 is not rounded the way the map request
        // rounds it on the wire.
        accepted("two places",
                 "<locations><location><name>New York, NY</name><latitude>40.71648</latitude>"
                 "<longitude>-73.97568</longitude></location>"
                 "<location><name>Nowhere</name><latitude>0</latitude><longitude>-0.5</longitude>"
                 "</location></locations>",
                 {QStringLiteral("New York, NY|40.71648|-73.97568"), QStringLiteral("Nowhere|0|-0.5")});
        // Where "." groups thousands, "1.234" must still be read as a fraction.
        accepted("three decimals", "<locations><location><latitude>1.234</latitude>"
                 "<longitude>-0.125</longitude></location></locations>",
                 {QStringLiteral("|1.234|-0.125")});
        // Under a decimal comma, "25,09" parses as 25.09. Under a full stop it is refused.
        acceptedUnderDecimalComma("latitude with a comma",
                                  "<locations><location><latitude>25,09</latitude>"
                                  "<longitude>1</longitude></location></locations>",
                                  {QStringLiteral("|25.09|1")},
                                  QStringLiteral("CSearchLocationsHttpResponse::endElement invalid latitude value: 25,09"));
        // An empty latitude is refused rather than read as 0.
        refused("empty latitude", "<locations><location><latitude></latitude></location></locations>",
                QStringLiteral("CSearchLocationsHttpResponse::endElement invalid latitude value: "));
        refused("longitude", "<locations><location><longitude>east</longitude></location></locations>",
                QStringLiteral("CSearchLocationsHttpResponse::endElement invalid longitude value: east"));
        // Places with NaN or infinite coordinates, latitude beyond ±90 or longitude beyond ±180
        // are dropped without any message. The corner -90, 180 sits exactly on the edge and is
        // kept.
        accepted("places off the map are left out",
                 "<locations>" + place("nan", "2") + place("1", "inf") + place("-inf", "2")
                     + place("90.5", "2") + place("1", "-180.5") + place("-90", "180")
                     + "</locations>",
                 {QStringLiteral("P|-90|180")});
        addBrokenDocuments("CSearchLocationsHttpResponse");
    }

    void locationSearch()
    {
        checkParse<CSearchLocationsHttpResponse>([](const CSearchLocationsHttpResponse& response) {
            return describeItems(response, [](const CSearchLocationsHttpResponse::Item& place) {
                return fields({place.name, real(place.latitude), real(place.longitude)});
            });
        });
    }

    // A single-position answer: latitude and longitude read with the same rules as the place
    // search.
    void networkAddressLocation_data()
    {
        addParseColumns();
        accepted("position", "<location><latitude>25.09</latitude><longitude>-0.125</longitude></location>",
                 {QStringLiteral("25.09"), QStringLiteral("-0.125")});
        acceptedUnderDecimalComma("latitude with a comma",
                                  "<location><latitude>25,09</latitude><longitude>2</longitude></location>",
                                  {QStringLiteral("25.09"), QStringLiteral("2")},
                                  QStringLiteral("CSearchLocationByIpHttpResponse::endElement invalid latitude value: 25,09"));
        refused("empty latitude", "<location><latitude></latitude><longitude>2</longitude></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endElement invalid latitude value: "));
        refused("longitude", "<location><latitude>1</latitude><longitude>x</longitude></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endElement invalid longitude value: x"));
        // An answer without a position must never read as the point 0, 0.
        refused("no coordinates", "<location></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endDocument no position in the answer"));
        // Both coordinates must be present. A latitude alone is refused when the document ends.
        refused("latitude only", "<location><latitude>1</latitude></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endDocument no position in the answer"));
        // Unlike the place list, an unusable position is not dropped silently. endDocument refuses
        // it and names both values.
        refused("latitude not a number", "<location><latitude>nan</latitude><longitude>2</longitude></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endDocument unusable position in the answer: nan, 2"));
        refused("longitude infinite", "<location><latitude>1</latitude><longitude>-inf</longitude></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endDocument unusable position in the answer: 1, -inf"));
        refused("latitude past the pole", "<location><latitude>90.5</latitude><longitude>2</longitude></location>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endDocument unusable position in the answer: 90.5, 2"));
        // A later location element clears the position read before it, so the document ends
        // without one.
        refused("position cleared by a later location element",
                "<r><location><latitude>1</latitude><longitude>2</longitude></location><location/></r>",
                QStringLiteral("CSearchLocationByIpHttpResponse::endDocument no position in the answer"));
        addBrokenDocuments("CSearchLocationByIpHttpResponse");
    }

    void networkAddressLocation()
    {
        checkParse<CSearchLocationByIpHttpResponse>([](const CSearchLocationByIpHttpResponse& response) {
            return QStringList{real(response.getLatitude()), real(response.getLongitude())};
        });
    }

    void mapMarkers_data()
    {
        addParseColumns();
        // The second point has no handle or thumbnail, and those fields read as empty strings.
        accepted("two points, the second without listener",
                 "<markers><mapPoint><lat>40.71648</lat><long>-73.97568</long><title>Song</title>"
                 "<artist>Band</artist><handle>fan</handle><thumbnail>http://p/f.png</thumbnail>"
                 "</mapPoint><mapPoint><lat>25.09</lat><long>1</long><title>T</title>"
                 "<artist>A</artist></mapPoint></markers>",
                 {QStringLiteral("40.71648|-73.97568|Song|Band|fan|http://p/f.png"),
                  QStringLiteral("25.09|1|T|A||")});
        acceptedUnderDecimalComma("latitude with a comma",
                                  "<markers><mapPoint><lat>25,09</lat><long>1</long></mapPoint></markers>",
                                  {QStringLiteral("25.09|1||||")},
                                  QStringLiteral("CSearchMapMarkersHttpResponse::endElement invalid latitude value: 25,09"));
        refused("latitude", "<markers><mapPoint><lat>north</lat></mapPoint></markers>",
                QStringLiteral("CSearchMapMarkersHttpResponse::endElement invalid latitude value: north"));
        refused("empty longitude", "<markers><mapPoint><long></long></mapPoint></markers>",
                QStringLiteral("CSearchMapMarkersHttpResponse::endElement invalid longitude value: "));
        // Points off the map are dropped silently, as places are. The edge point 90, -180 is kept.
        accepted("points off the map are left out",
                 "<markers>" + mapPoint("nan", "2") + mapPoint("1", "inf") + mapPoint("-91", "2")
                     + mapPoint("1", "180.5") + mapPoint("90", "-180") + "</markers>",
                 {QStringLiteral("90|-180||||")});
        addBrokenDocuments("CSearchMapMarkersHttpResponse");
    }

    void mapMarkers()
    {
        checkParse<CSearchMapMarkersHttpResponse>([](const CSearchMapMarkersHttpResponse& response) {
            return describeItems(response, [](const CSearchMapMarkersHttpResponse::Item& point) {
                return fields({real(point.latitude), real(point.longitude), point.title,
                               point.artist, point.handle, point.thumbnail});
            });
        });
    }

    void radioGenres_data()
    {
        addParseColumns();
        // The tunein element is ignored. A genre without a name still gives an entry with an empty
        // name, and "&amp;" is decoded to "&".
        accepted("genres, one without name, other elements ignored",
                 "<genrelist><tunein base=\"/sbin/tunein-station.pls\"/><genre name=\"Rock\"/>"
                 "<genre/><genre name=\"Jazz &amp; Blues\"></genre></genrelist>",
                 {QStringLiteral("Rock"), QString(), QStringLiteral("Jazz & Blues")});
        addBrokenDocuments("CSearchShoutcastRadioGenreHttpResponse");
    }

    void radioGenres()
    {
        checkParse<CSearchShoutcastRadioGenreHttpResponse>(
            [](const CSearchShoutcastRadioGenreHttpResponse& response) {
                return describeItems(response, [](const CSearchShoutcastRadioGenreHttpResponse::Item& genre) {
                    return genre.name;
                });
            });
    }

    void radioStations_data()
    {
        addParseColumns();
        // The station header is ignored. Attributes that are absent give empty texts.
        accepted("stations, header ignored",
                 "<stationlist><tunein base=\"/sbin/tunein-station.pls\"/>"
                 "<station name=\"Radio A\" id=\"101\" br=\"128\" genre=\"Rock\" ct=\"Band - Song\" lc=\"42\"/>"
                 "<station id=\"102\" br=\"64\" lc=\"0\"/></stationlist>",
                 {QStringLiteral("Radio A|101|128|Rock|Band - Song|42"), QStringLiteral("|102|64|||0")});
        accepted("no stations", "<stationlist/>", {});
        // lc is required. The second station's missing lc refuses the whole document with an empty
        // value, even though the first station was valid.
        QTest::newRow("missing listener count")
            << QByteArray("<stationlist><station id=\"1\" br=\"2\" lc=\"3\"/><station id=\"4\" br=\"5\"/></stationlist>")
            << false << QStringList()
            << QStringList{QStringLiteral("CSearchShoutcastRadioStationsHttpResponse::startElement invalid lc attribute: "),
                           CONSUMER_STOPPED};
        // Only the first failing attribute is reported: id fails before br is read.
        QTest::newRow("id with letters, bit rate not read")
            << QByteArray("<stationlist><station id=\"12a\" br=\"x\" lc=\"1\"/></stationlist>") << false
            << QStringList()
            << QStringList{QStringLiteral("CSearchShoutcastRadioStationsHttpResponse::startElement invalid id attribute: 12a"),
                           CONSUMER_STOPPED};
        QTest::newRow("bit rate")
            << QByteArray("<stationlist><station id=\"1\" br=\"fast\" lc=\"1\"/></stationlist>") << false
            << QStringList()
            << QStringList{QStringLiteral("CSearchShoutcastRadioStationsHttpResponse::startElement invalid br attribute: fast"),
                           CONSUMER_STOPPED};
        addBrokenDocuments("CSearchShoutcastRadioStationsHttpResponse");
    }

    void radioStations()
    {
        checkParse<CSearchShoutcastRadioStationsHttpResponse>(
            [](const CSearchShoutcastRadioStationsHttpResponse& response) {
                return describeItems(response, [](const CSearchShoutcastRadioStationsHttpResponse::Item& station) {
                    return fields({station.name, QString::number(station.id), QString::number(station.br),
                                   station.genre, station.ct, QString::number(station.lc)});
                });
            });
    }

    // Every table above runs again in a child process whose system locale is set through the
    // environment; the rows with "25,09" expect their outcome from that locale.
    void everyAnswerReadsTheSameUnderOtherLocales_data()
    {
        // Each row gives the LC_ALL value for the child and the decimal point the child must then
        // see.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("decimalPoint");
        QTest::newRow("decimal comma") << QStringLiteral("de_DE.UTF-8") << QStringLiteral(",");
        QTest::newRow("full stop") << QStringLiteral("en_US.UTF-8") << QStringLiteral(".");
    }

    // Runs the responsesUnderLocale scenario in a child process with LC_ALL set. It passes only if
    // the child finishes with exit code 0.
    void everyAnswerReadsTheSameUnderOtherLocales()
    {
        // The child skips this function, so it does not start another child of its own.
        if (s_inLocaleRun)
            QSKIP("this is the run under another locale");
        QFETCH(QString, locale);
        QFETCH(QString, decimalPoint);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL takes precedence over the other locale variables, so the child's system locale
        // follows the row.
        environment.insert(QStringLiteral("LC_ALL"), locale);
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("responsesUnderLocale"), {decimalPoint}, environment);
        // On failure, the child's output and errors become the failure message.
        QVERIFY2(result.finished && result.exitCode == 0, (result.output + result.errors).constData());
    }
};

MELODARA_SCENARIO(responsesUnderLocale)
{
    // The child's entry point. It first checks that the requested locale really took effect.
    QCoreApplication app(argc, argv);
    const QString decimalPoint = QLocale::system().decimalPoint();
    // If the system decimal point differs from the one requested, the child exits with 3. An
    // unavailable locale then fails the parent's check instead of quietly testing the default
    // locale.
    if (argc < 2 || decimalPoint != QString::fromUtf8(argv[1])) {
        std::printf("system decimal point is \"%s\"\n", qPrintable(decimalPoint));
        return 3;
    }
    // Set before qExec, so this run skips the locale function.
    s_inLocaleRun = true;
    TestResponses test;
    // Only the program name is passed to qExec, so every test function runs again under the
    // child's locale.
    return QTest::qExec(&test, QStringList{QString::fromUtf8(argv[0])});
}

MELODARA_TEST_MAIN(TestResponses)

#include "tst_responses.moc"
