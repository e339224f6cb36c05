// The local services program's places: the place search over the gazetteer, and the community
// map's listeners, written and made around every place, found nearest first by the marker
// search. Every play is gathered song by song, so that each marker search is checked against
// all of them.
#include "protocol/csearchlocationshttpresponse.h"
#include "protocol/csearchmapmarkershttpresponse.h"
#include "services/ccatalogue.h"
#include "services/cdemolisteners.h"
#include "services/cgazetteer.h"
#include "tests/support/localserverclient.h"
#include "tests/support/testmain.h"

#include <QImage>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Orvik;

namespace {

using Marker = CSearchMapMarkersHttpResponse::Item;

// The least radius the map asks for, in miles; the whole globe's.
constexpr double AROUND_MILES = 10.0;
constexpr double GLOBE_MILES = 24859.0;
constexpr int MOST_MARKERS = 500;
// A place found is the one meant when it lies this close, in degrees.
constexpr double SAME_PLACE_DEGREES = 0.05;
constexpr double EARTH_RADIUS_MILES = 3958.8;
// The map opens on a place at zoom 9, where 256 x 2^9 pixels go round the globe, on a canvas of
// 785 x 409 pixels, and asks for 50 markers within its shorter side's span in miles (69.1 a degree
// of latitude).
constexpr double OPENING_VIEW_PIXELS_ROUND_THE_GLOBE = 256 << 9;
constexpr double OPENING_VIEW_SHORTER_SIDE_PIXELS = 409;
constexpr double MAP_MILES_A_DEGREE = 69.1;
constexpr int MARKERS_ASKED_FOR = 50;

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString markersPath(const QString& artist, const QString& title, double latitude,
                    double longitude, double radius, int max)
{
    // Put together, not filled in with arg(): the encoded names hold "%".
    return QStringLiteral("/melodara/services/getLocal?artist=") + encoded(artist)
           + QStringLiteral("&title=") + encoded(title)
           + QStringLiteral("&lat=%1&long=%2&radius=%3&max=%4&device=")
                 .arg(latitude, 0, 'g', 10)
                 .arg(longitude, 0, 'g', 10)
                 .arg(radius, 0, 'g', 10)
                 .arg(max);
}

QString describe(const Marker& marker)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(marker.latitude, 0, 'g', 10)
        .arg(marker.longitude, 0, 'g', 10)
        .arg(marker.artist, marker.title, marker.handle);
}

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Along the great circle (the haversine formula).
double milesTo(const Marker& marker, double latitude, double longitude)
{
    const double a = std::pow(std::sin(radians(marker.latitude - latitude) / 2), 2)
                     + std::cos(radians(latitude)) * std::cos(radians(marker.latitude))
                           * std::pow(std::sin(radians(marker.longitude - longitude) / 2), 2);
    return 2 * EARTH_RADIUS_MILES * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace

class TestServerPlaces : public QObject, private Test::LocalServerClient
{
    Q_OBJECT

private:
    QList<Marker> markersAt(const QString& base, const QString& path)
    {
        CSearchMapMarkersHttpResponse response;
        const Answer answer = getUrl(QUrl(base + path));
        return answer.status == 200 && response.parse(answer.body) ? response.getItems()
                                                                   : QList<Marker>{};
    }

    QList<Marker> markers(const QString& path) { return markersAt(m_server.base(), path); }

    QStringList placeNames(const QString& text, CSearchLocationsHttpResponse* pResponse)
    {
        const Answer answer = get(
            QStringLiteral("/melodara/services/getLocationsXML?location=%1").arg(encoded(text)));
        if (answer.status != 200 || !pResponse->parse(answer.body))
            return {QStringLiteral("(no answer)")};
        QStringList names;
        for (const CSearchLocationsHttpResponse::Item& place : pResponse->getItems())
            names << place.name;
        return names;
    }

    // The plays of the catalogue within radius miles of the point, nearest first.
    QList<Marker> nearestOfAll(double latitude, double longitude, double radius,
                               const QString& artist, const QString& title) const
    {
        QList<Marker> found;
        for (const Marker& play : m_allPlays) {
            const bool ofSong = (artist.isEmpty() || play.artist == artist)
                                && (title.isEmpty() || play.title == title);
            if (ofSong && milesTo(play, latitude, longitude) <= radius)
                found << play;
        }
        std::stable_sort(found.begin(), found.end(), [&](const Marker& a, const Marker& b) {
            return milesTo(a, latitude, longitude) < milesTo(b, latitude, longitude);
        });
        return found;
    }

    // Every play of the song, added to *pPlays. An answer holds MOST_MARKERS at most: those
    // nearest to the north pole are every play north of the last one given, those nearest to the
    // south pole every play south of its last one. False when the two leave a gap between them.
    bool gatherPlaysOf(const CCatalogueSong& song, QList<Marker>* pPlays)
    {
        const auto nearestTo = [&](double poleLatitude) {
            return markers(
                markersPath(song.artist, song.title, poleLatitude, 0, GLOBE_MILES, MOST_MARKERS));
        };
        const QList<Marker> north = nearestTo(90);
        if (north.size() < MOST_MARKERS) {
            *pPlays << north;
            return true;
        }
        const QList<Marker> south = nearestTo(-90);
        const double split = north.last().latitude;
        if (south.size() == MOST_MARKERS && south.last().latitude <= split)
            return false;
        for (const Marker& play : north) {
            if (play.latitude > split)
                *pPlays << play;
        }
        for (const Marker& play : south) {
            if (play.latitude <= split)
                *pPlays << play;
        }
        return true;
    }

private slots:
    // Every song's plays the world over: all the plays there are.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        CCatalogue catalogue;
        QVERIFY2(catalogue.load(QStringLiteral(MELODARA_SERVICES_DATA_DIR)),
                 qPrintable(catalogue.error()));
        for (const CCatalogueSong& song : catalogue.songs)
            QVERIFY2(gatherPlaysOf(song, &m_allPlays), qPrintable(song.title));
        QVERIFY(m_allPlays.size() > catalogue.plays.size());
    }

    void cleanupTestCase()
    {
        QVERIFY(m_server.stop());
    }

    // The places whose name starts with the text, accents and case aside, the most populous first,
    // each named with its state (where that says more than the name or the country) and its
    // country's common name.
    void placesAreFoundByTheStartOfTheirName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QPointF>("first");  // latitude, longitude
        const QString paris = QStringLiteral("Paris, Île-de-France Region, France");
        const QString parisTexas = QStringLiteral("Paris, Texas, United States");
        QTest::newRow("Paris") << "Paris" << QStringList{paris, parisTexas} << QPointF(48.85, 2.35);
        QTest::newRow("Moscow") << "moscow"
                                << QStringList{QStringLiteral("Moscow, Russia"),
                                               QStringLiteral("Moscow, Idaho, United States")}
                                << QPointF(55.75, 37.62);
        QTest::newRow("the name as the answer gives it")
            << "moscow, idaho" << QStringList{QStringLiteral("Moscow, Idaho, United States")}
            << QPointF(46.73, -117.0);
        QTest::newRow("names that differ in an accent")
            << "LOS  angeles"
            << QStringList{QStringLiteral("Los Angeles, California, United States"),
                           QStringLiteral("Los Ángeles, Biobío, Chile")}
            << QPointF(34.05, -118.24);
        QTest::newRow("only at the start") << "new york"
                                           << QStringList{QStringLiteral("New York, United States")}
                                           << QPointF(40.71, -74.01);
        QTest::newRow("a state named as its country") << "taipei"
                                                      << QStringList{QStringLiteral("Taipei, Taiwan")}
                                                      << QPointF(25.05, 121.53);
        QTest::newRow("Beijing") << "beijing"
                                 << QStringList{QStringLiteral("Beijing, Beijing Municipality, China")}
                                 << QPointF(39.91, 116.40);
        QTest::newRow("Mexico City") << "mexico city"
                                     << QStringList{QStringLiteral("Mexico City, Mexico")}
                                     << QPointF(19.43, -99.13);
        QTest::newRow("a name of its own") << "St. Petersburg"
                                           << QStringList{QStringLiteral(
                                                  "St. Petersburg, Florida, United States")}
                                           << QPointF(27.77, -82.68);
        QTest::newRow("a small town") << "bozeman"
                                      << QStringList{QStringLiteral("Bozeman, Montana, United States")}
                                      << QPointF(45.68, -111.04);
    }

    void placesAreFoundByTheStartOfTheirName()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QPointF, first);
        CSearchLocationsHttpResponse response;
        QCOMPARE(placeNames(text, &response), names);
        QVERIFY(std::abs(response.getItems().first().latitude - first.x()) < SAME_PLACE_DEGREES);
        QVERIFY(std::abs(response.getItems().first().longitude - first.y()) < SAME_PLACE_DEGREES);
    }

    void placeSearchIgnoresAccentsAndBoundsItsAnswer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("without the accent") << "sao p" << QStringLiteral("São Paulo, Brazil") << 5;
        QTest::newRow("with the accent") << QStringLiteral("SÃO P")
                                         << QStringLiteral("São Paulo, Brazil") << 5;
        QTest::newRow("the start of many names") << "s" << QString() << 100;
        QTest::newRow("no letters") << "!?" << QString() << 0;
        QTest::newRow("nowhere") << "zzzq" << QString() << 0;
    }

    void placeSearchIgnoresAccentsAndBoundsItsAnswer()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(int, count);
        CSearchLocationsHttpResponse response;
        const QStringList names = placeNames(text, &response);
        QCOMPARE(names.size(), count);
        if (!first.isEmpty())
            QCOMPARE(names.first(), first);
    }

    // Each answer holds the plays nearest to the point, of all the plays there are, within the
    // radius, nearest first, at most max.
    void markersAreTheNearestPlays_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("written plays, more than asked for")
            << 40.7165 << -73.9757 << AROUND_MILES << 50 << QString() << QString();
        QTest::newRow("written plays, all of them") << 48.8517 << 2.3487 << 50.0 << MOST_MARKERS
                                                    << QString() << QString();
        QTest::newRow("a city far from the written plays")
            << 6.5244 << 3.3792 << 40.0 << 50 << QString() << QString();
        QTest::newRow("the nearest few of a wide circle")
            << 40.7165 << -73.9757 << 1500.0 << 5 << QString() << QString();
        QTest::newRow("across the date line")
            << 60.0 << 180.0 << 1500.0 << MOST_MARKERS << QString() << QString();
        QTest::newRow("over the pole") << 89.0 << 0.0 << 2500.0 << MOST_MARKERS << QString()
                                       << QString();
        QTest::newRow("one song near a point") << 40.7165 << -73.9757 << 100.0 << 50
                                               << "Ana & Los Vientos" << "Day/Night";
        QTest::newRow("the most an answer gives")
            << 0.0 << 0.0 << GLOBE_MILES << 100000 << QString() << QString();
    }

    void markersAreTheNearestPlays()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, radius);
        QFETCH(int, max);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        const QList<Marker> found =
            markers(markersPath(artist, title, latitude, longitude, radius, max));
        const QList<Marker> expected =
            nearestOfAll(latitude, longitude, radius, artist, title).mid(0, MOST_MARKERS).mid(0, max);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(found.size(), expected.size());
        QStringList foundText, expectedText;
        for (int i = 0; i < found.size(); ++i) {
            QCOMPARE(milesTo(found[i], latitude, longitude),
                     milesTo(expected[i], latitude, longitude));
            foundText << describe(found[i]);
            expectedText << describe(expected[i]);
        }
        foundText.sort();
        expectedText.sort();
        QCOMPARE(foundText, expectedText);
    }

    void theOpenSeaHasNoListeners()
    {
        QVERIFY(markers(markersPath(QString(), QString(), 0, -140, 100, 50)).isEmpty());
        QVERIFY(markers(markersPath(QString(), QString(), 40.7165, -73.9757, 10, 0)).isEmpty());
    }

    // The written plays are kept, and a few listeners at least are around every place of the
    // gazetteer, more around a large city.
    void everyPlaceHasListenersAround()
    {
        const QSet<QString> all = [this] {
            QSet<QString> described;
            for (const Marker& play : m_allPlays)
                described << describe(play);
            return described;
        }();
        CCatalogue catalogue;
        QVERIFY(catalogue.load(QStringLiteral(MELODARA_SERVICES_DATA_DIR)));
        for (const QStringList& play : catalogue.plays) {
            const Marker written{play[CCatalogue::PLAY_LATITUDE].toDouble(),
                                 play[CCatalogue::PLAY_LONGITUDE].toDouble(),
                                 play[CCatalogue::PLAY_TITLE], play[CCatalogue::PLAY_ARTIST],
                                 play[CCatalogue::PLAY_HANDLE], QString()};
            QVERIFY2(all.contains(describe(written)), qPrintable(play.join(" | ")));
        }
        QList<Marker> byLatitude = m_allPlays;
        const auto southOf = [](const Marker& play, double latitude) {
            return play.latitude < latitude;
        };
        std::sort(byLatitude.begin(), byLatitude.end(),
                  [&](const Marker& a, const Marker& b) { return southOf(a, b.latitude); });
        const QList<CGazetteer::Place> places = CGazetteer::places();
        for (const CGazetteer::Place& place : places) {
            // A degree of latitude is more than AROUND_MILES.
            const auto bandStart = std::lower_bound(byLatitude.begin(), byLatitude.end(),
                                                    place.latitude - 1, southOf);
            const auto bandEnd =
                std::lower_bound(bandStart, byLatitude.end(), place.latitude + 1, southOf);
            const auto around = std::count_if(bandStart, bandEnd, [&](const Marker& play) {
                return milesTo(play, place.latitude, place.longitude) <= AROUND_MILES;
            });
            const int fewest = place.population >= CDemoListeners::CITY_POPULATION
                                   ? CDemoListeners::FEWEST_A_CITY
                                   : CDemoListeners::FEWEST_A_TOWN;
            QVERIFY2(around >= fewest, qPrintable(place.name));
        }
        QVERIFY(places.size() > 24000);
    }

    // The map opening on a searched place shows listeners, around a small town too: the nearest
    // markers within the radius that the map asks for lie in its opening view.
    void listenersShowInTheOpeningViewOfAPlace_data()
    {
        QTest::addColumn<QPointF>("place");  // latitude, longitude
        QTest::newRow("Bozeman") << QPointF(45.67965, -111.03856);
        QTest::newRow("Longyearbyen, far north") << QPointF(78.22334, 15.64689);
    }

    void listenersShowInTheOpeningViewOfAPlace()
    {
        QFETCH(QPointF, place);
        const double shorterSideDegrees = OPENING_VIEW_SHORTER_SIDE_PIXELS * 360.0
                                          / OPENING_VIEW_PIXELS_ROUND_THE_GLOBE
                                          * std::cos(radians(place.x()));
        const double radius =
            std::max(AROUND_MILES, std::floor(shorterSideDegrees * MAP_MILES_A_DEGREE));
        const QList<Marker> found = markers(
            markersPath(QString(), QString(), place.x(), place.y(), radius, MARKERS_ASKED_FOR));
        const auto inView = std::count_if(found.begin(), found.end(), [&](const Marker& marker) {
            return milesTo(marker, place.x(), place.y()) <= radius / 2;
        });
        QVERIFY2(inView >= CDemoListeners::FEWEST_A_TOWN, qPrintable(QString::number(inView)));
    }

    // Every listener's picture that the markers name is there.
    void listenerPicturesAreServed()
    {
        QSet<QString> pictures;
        for (const Marker& play : m_allPlays) {
            if (!play.thumbnail.isEmpty())
                pictures << play.thumbnail;
        }
        QVERIFY(pictures.size() > 10);
        for (const QString& picture : pictures) {
            const Answer answer = getUrl(QUrl(picture));
            QCOMPARE(answer.status, 200);
            QVERIFY2(!QImage::fromData(answer.body).isNull(), qPrintable(picture));
        }
    }

    // Another start lays the listeners out where this one did.
    void listenersAreTheSameEachStart()
    {
        Test::LocalServer other;
        QVERIFY(other.start());
        const QString wide = markersPath(QString(), QString(), 40.7165, -73.9757, GLOBE_MILES,
                                         MOST_MARKERS);
        QStringList here, there;
        for (const Marker& marker : markers(wide))
            here << describe(marker);
        for (const Marker& marker : markersAt(other.base(), wide))
            there << describe(marker);
        QVERIFY(other.stop());
        QCOMPARE(here.size(), MOST_MARKERS);
        QCOMPARE(there, here);
    }

private:
    QList<Marker> m_allPlays;
};

MELODARA_TEST_MAIN(TestServerPlaces)
#include "tst_serverplaces.moc"
