#ifndef ORVIK_CDEMOLISTENERS_H
#define ORVIK_CDEMOLISTENERS_H

#include "services/ccatalogue.h"
#include "services/cgazetteer.h"

#include <QList>
#include <QStringList>

namespace Orvik {

// The community map's demo listeners, laid out when the catalogue is built: a few around every
// place of the gazetteer, so that the map opening on any place shows some; more around a city of
// at least CITY_POPULATION people, and more for a larger city. Each plays a song of the catalogue
// under a listener's name and picture of the written plays. The same places and catalogue always
// give the same listeners.
class CDemoListeners
{
public:
    static constexpr int FEWEST_A_TOWN = 2;
    static constexpr qint64 CITY_POPULATION = 100000;
    static constexpr int FEWEST_A_CITY = 3;
    static constexpr int MOST_A_CITY = 20;
    // One listener more for each so many people.
    static constexpr qint64 PEOPLE_A_LISTENER = 400000;
    // How far from the city's centre a listener may be.
    static constexpr double SPREAD_MILES = 6.0;

    // Rows laid out as those of plays.txt (CCatalogue::PlayColumn).
    static QList<QStringList> around(const QList<CGazetteer::Place>& places,
                                     const CCatalogue& catalogue);
};

} // namespace Orvik

#endif
