#ifndef ORVIK_CPLACERESULTS_H
#define ORVIK_CPLACERESULTS_H

#include <QString>

namespace Orvik {

// The records of the place calls' answers: a `location` of the place search, and a map point's
// elements up to its thumbnail (whose address names the host that each request was sent to).
// Like the lyrics search results, they are written once, when the catalogue is stored, and the
// answers put them in as they stand: the XML writer spends more on them than the search.
class CPlaceResults
{
public:
    static QString location(const QString& name, double latitude, double longitude);
    static QString mapPoint(double latitude, double longitude, const QString& title,
                            const QString& artist, const QString& handle);
};

} // namespace Orvik

#endif
