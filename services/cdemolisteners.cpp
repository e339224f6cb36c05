#include "services/cdemolisteners.h"

#include <QPair>

#include <algorithm>
#include <cmath>
#include <random>

namespace Orvik {

namespace {

constexpr unsigned SEED = 8480;
constexpr double MILES_A_DEGREE = 69.05;
// Keeps a degree of longitude from shrinking to nothing next to a pole.
constexpr double LEAST_PARALLEL_SCALE = 0.01;
constexpr double FULL_TURN_DEGREES = 360.0;
constexpr double HALF_TURN_DEGREES = 180.0;
constexpr double QUARTER_TURN_DEGREES = 90.0;
constexpr int COORDINATE_DECIMALS = 6;

using Listener = QPair<QString, QString>;  // name, picture

// Every name and picture of the written plays, once, in the order they first come; an
// anonymous listener without a picture when there are none.
QList<Listener> listenerPool(const QList<QStringList>& plays)
{
    QList<Listener> pool;
    for (const QStringList& play : plays) {
        const Listener listener(play[CCatalogue::PLAY_HANDLE], play[CCatalogue::PLAY_PICTURE]);
        if (!pool.contains(listener))
            pool.append(listener);
    }
    if (pool.isEmpty())
        pool.append(Listener());
    return pool;
}

int listenersOf(const CGazetteer::Place& place)
{
    if (place.population < CDemoListeners::CITY_POPULATION)
        return CDemoListeners::FEWEST_A_TOWN;
    const qint64 more = place.population / CDemoListeners::PEOPLE_A_LISTENER;
    return int(std::min<qint64>(CDemoListeners::FEWEST_A_CITY + more,
                                CDemoListeners::MOST_A_CITY));
}

QString coordinate(double degrees)
{
    return QString::number(degrees, 'f', COORDINATE_DECIMALS);
}

// Draws from the engine's own output, which the standard fixes, rather than through a
// distribution, whose results differ between libraries.
class Draw
{
public:
    int index(int count) { return int(m_engine() % unsigned(count)); }
    double fraction() { return double(m_engine()) / (double(m_engine.max()) + 1.0); }

private:
    std::mt19937 m_engine{SEED};
};

// A point spread evenly over the disc of SPREAD_MILES around the place.
QStringList positionAround(const CGazetteer::Place& place, Draw& draw)
{
    const double miles = CDemoListeners::SPREAD_MILES * std::sqrt(draw.fraction());
    const double bearing = 2 * M_PI * draw.fraction();
    const double parallelScale =
        std::max(LEAST_PARALLEL_SCALE, std::cos(place.latitude * M_PI / HALF_TURN_DEGREES));
    const double latitude =
        std::clamp(place.latitude + miles * std::cos(bearing) / MILES_A_DEGREE,
                   -QUARTER_TURN_DEGREES, QUARTER_TURN_DEGREES);
    double longitude =
        place.longitude + miles * std::sin(bearing) / (MILES_A_DEGREE * parallelScale);
    longitude = std::remainder(longitude, FULL_TURN_DEGREES);
    return {coordinate(latitude), coordinate(longitude)};
}

} // namespace

QList<QStringList> CDemoListeners::around(const QList<CGazetteer::Place>& places,
                                          const CCatalogue& catalogue)
{
    const QList<Listener> pool = listenerPool(catalogue.plays);
    QList<QStringList> plays;
    if (catalogue.songs.isEmpty())
        return plays;
    Draw draw;
    for (const CGazetteer::Place& place : places) {
        for (int count = listenersOf(place); count > 0; --count) {
            const CCatalogueSong& song = catalogue.songs[draw.index(catalogue.songs.size())];
            const Listener& listener = pool[draw.index(pool.size())];
            plays.append(positionAround(place, draw)
                         << song.artist << song.title << listener.first << listener.second);
        }
    }
    return plays;
}

} // namespace Orvik
