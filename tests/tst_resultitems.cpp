// The result items that list rows carry in variants, and title case for display.
#include "protocol/capitalizewords.h"
#include "protocol/clocationinfo.h"
#include "protocol/clyricheader.h"
#include "protocol/cradiostationheader.h"
#include "protocol/cvideoheader.h"
#include "tests/support/testmain.h"

#include <QPixmap>
#include <QVariant>

using namespace Orvik;

namespace {

// Wraps the item in a variant, checks the name it travels under and unwraps it again.
template <class T>
T throughVariant(const T& item, const char* typeName, bool* pNamed)
{
    // Wrapping through fromValue and reading the value back is the whole round trip. pNamed
    // becomes true only when the variant reports exactly the given name and the meta-type registry
    // maps that same name to the id the variant carries. A mismatch in either check leaves it
    // false, but the unwrapped value is still returned, so a test can check names and contents on
    // their own.
    const QVariant variant = QVariant::fromValue(item);
    *pNamed = qstrcmp(variant.typeName(), typeName) == 0
              && QMetaType::type(typeName) == variant.userType();
    return variant.value<T>();
}

// A 4 by 3 red pixmap is not null, so a test can tell a thumbnail that was set from a default one
// by its size alone.
QPixmap filledPixmap()
{
    QPixmap pixmap(4, 3);
    pixmap.fill(Qt::red);
    return pixmap;
}

} // namespace

// Each private slot is one Qt Test function. The _data slot feeds its twin one row at a time
// through QFETCH.
class TestResultItems : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input with the title-cased text the test expects. Apostrophes, hyphens,
    // slashes and parentheses start a new word, so "jay-z ac/dc (live)" gives "Jay-Z Ac/Dc
    // (Live)". Capitals inside a word are lowered, and a leading blank is kept as it is.
    void capitalizeWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("capitals") << QStringLiteral("QUEENS OF THE STONE AGE")
                                  << QStringLiteral("Queens Of The Stone Age");
        QTest::newRow("apostrophe") << QStringLiteral("sinéad o'connor") << QStringLiteral("Sinéad O'Connor");
        QTest::newRow("hyphen and slash") << QStringLiteral("jay-z ac/dc (live)")
                                          << QStringLiteral("Jay-Z Ac/Dc (Live)");
        // A digit does not start a word. The letters after "3" are lowered like the rest of the
        // word, giving "3rd".
        QTest::newRow("after a digit") << QStringLiteral("the 3RD album") << QStringLiteral("The 3rd Album");
        QTest::newRow("leading blank") << QStringLiteral(" the beatles") << QStringLiteral(" The Beatles");
        QTest::newRow("non-ASCII letters") << QStringLiteral("ÉDITH PIAF à l'olympia МУМИЙ ТРОЛЛЬ")
                                           << QStringLiteral("Édith Piaf À L'Olympia Мумий Тролль");
        // U+FFFD is neither a letter nor a separator here. After it inside a word the next letter
        // stays lowered, and at the start of a word the letter after it is lowered too.
        QTest::newRow("unreadable characters inside and at the start of words")
            << QStringLiteral("LAT\uFFFDIN1 \uFFFDDITH") << QStringLiteral("Lat\uFFFDin1 \uFFFDdith");
    }

    void capitalizeWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The empty row checks that a null input gives a null result rather than failing.
        QCOMPARE(Orvik::capitalizeWords(text), expected);
    }

    // Copy construction and assignment must each give the new object its own thumbnail. Setting
    // one on the copy leaves the original null, and clearing the assigned one leaves the copy's 4
    // by 3 pixmap in place.
    void videoCopiesHaveTheirOwnThumbnail()
    {
        // 3000000000 is above the 32-bit signed maximum of 2147483647, so the views check at the
        // end shows the 64-bit count survives the copy and the assignment.
        const CVideoHeader original(QStringLiteral("Live"), 3000000000LL, 4.5, QStringLiteral("id"),
                                    QStringLiteral("http://t/1.jpg"), QStringLiteral("Queen"),
                                    QStringLiteral("Live"));
        QVERIFY(original.getThumbnail().isNull());
        CVideoHeader copy(original);
        copy.setThumbnail(filledPixmap());
        CVideoHeader assigned;
        assigned = copy;
        assigned.setThumbnail(QPixmap());
        QVERIFY(original.getThumbnail().isNull());
        QCOMPARE(copy.getThumbnail().size(), QSize(4, 3));
        QVERIFY(assigned.getThumbnail().isNull());
        QCOMPARE(assigned.getViews(), 3000000000LL);
    }

    // All four item types must cross a variant under their Orvik-qualified names and arrive with
    // every checked field unchanged.
    void itemsTravelInVariantsUnderTheirQualifiedNames()
    {
        bool named = false;
        const CLyricHeader lyric = throughVariant(
            CLyricHeader(QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album")),
            "Orvik::CLyricHeader", &named);
        QVERIFY(named);
        QCOMPARE(lyric.getTitle() + lyric.getArtist() + lyric.getAlbum(),
                 QStringLiteral("TitleArtistAlbum"));

        CVideoHeader sent(QStringLiteral("Live"), 3000000000LL, 4.5, QStringLiteral("abc_1"),
                          QStringLiteral("http://t/1.jpg"), QStringLiteral("Queen"),
                          QStringLiteral("Bohemian"));
        // The thumbnail is set before sending, so the 4 by 3 size read back shows that the pixmap
        // travels inside the variant too.
        sent.setThumbnail(filledPixmap());
        const CVideoHeader video = throughVariant(sent, "Orvik::CVideoHeader", &named);
        QVERIFY(named);
        QCOMPARE(video.getTitle(), QStringLiteral("Live"));
        QCOMPARE(video.getViews(), 3000000000LL);
        QCOMPARE(video.getRating(), 4.5);
        QCOMPARE(video.getVideoId(), QStringLiteral("abc_1"));
        QCOMPARE(video.getThumbnailUrl(), QStringLiteral("http://t/1.jpg"));
        QCOMPARE(video.getThumbnail().size(), QSize(4, 3));
        QCOMPARE(video.getSearchArtist() + video.getSearchTitle(), QStringLiteral("QueenBohemian"));

        const CRadioStationHeader station = throughVariant(
            CRadioStationHeader(QStringLiteral("Radio A"), 101, 128, QStringLiteral("Rock"),
                                QStringLiteral("Band - Song"), 42),
            "Orvik::CRadioStationHeader", &named);
        QVERIFY(named);
        QCOMPARE(station.getName(), QStringLiteral("Radio A"));
        QCOMPARE(station.getId(), 101);
        QCOMPARE(station.getBitrate(), 128);
        QCOMPARE(station.getCurrentTrack(), QStringLiteral("Band - Song"));
        QCOMPARE(station.getListeners(), 42);

        // The coordinates go in as doubles. QCOMPARE compares doubles fuzzily, so this checks the
        // values survive the round trip, not their exact bits.
        const CLocationInfo place = throughVariant(
            CLocationInfo(QStringLiteral("New York"), 40.71648, -73.97568), "Orvik::CLocationInfo",
            &named);
        QVERIFY(named);
        QCOMPARE(place.getName(), QStringLiteral("New York"));
        QCOMPARE(place.getLatitude(), 40.71648);
        QCOMPARE(place.getLongitude(), -73.97568);
    }
};

// The moc include after this line is needed because a Q_OBJECT class is declared in this source
// file.
MELODARA_TEST_MAIN(TestResultItems)

#include "tst_resultitems.moc"
