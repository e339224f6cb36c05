#ifndef ORVIK_CPLACERESULTS_H
#define ORVIK_CPLACERESULTS_H

#include <QString>

namespace Orvik {

// The records of the place calls' answers: a `location` of the place search, and a `mapPoint`
// up to its thumbnail, whose address names the host that each request was sent to. Like the
// lyrics search results, they are written once, when the catalogue is stored, and the answers put
// them in as they stand: the XML writer spends more on them than the search.
class CPlaceResults
{
public:
    static QString location(const QString& name, double latitude, double longitude);
    // The map point's start tag and its elements up to the thumbnail.
    static QString mapPoint(double latitude, double longitude, const QString& title,
                            const QString& artist, const QString& handle);
    // The rest of a map point that mapPoint() began: the thumbnail at the server's base address
    // (escaped already) and the picture's path, none without a path; then its end tag.
    static QString mapPointEnd(const QString& escapedBase, const QString& picturePath);
};

} // namespace Orvik

#endif
