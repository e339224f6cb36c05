#ifndef ORVIK_CGAZETTEER_H
#define ORVIK_CGAZETTEER_H

#include <QList>
#include <QString>

namespace Orvik {

// The world's cities as the installed gazetteer (Debian's libgeonames) knows them: all its places,
// nearly all of at least 15,000 people, with their state, country (by its common English name:
// "United States", not "United States of America") and population.
class CGazetteer
{
public:
    struct Place
    {
        QString name;
        QString state;
        QString country;
        double latitude = 0;
        double longitude = 0;
        qint64 population = 0;
    };

    // Every city, in the gazetteer's own order (the same on each call). The names are the
    // gazetteer's own: the program sets no locale that would translate them.
    static QList<Place> places();
};

} // namespace Orvik

#endif
