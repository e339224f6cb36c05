#ifndef ORVIK_CSEARCHMAPMARKERSHTTPREQUEST_H
#define ORVIK_CSEARCHMAPMARKERSHTTPREQUEST_H

#include "protocol/chttprequest.h"
#include "protocol/csearchmapmarkershttpresponse.h"

namespace Orvik {

// What listeners near a point have played (or where one song was played), as map points.
class CSearchMapMarkersHttpRequest : public CHttpRequest<CSearchMapMarkersHttpResponse>
{
public:
    explicit CSearchMapMarkersHttpRequest(QObject* parent = nullptr);

    // True when the address was refused.
    bool prepare(const QString& artist, const QString& title, double latitude, double longitude,
                 int radius, int max);
    bool prepare(double latitude, double longitude, int radius, int max);
};

} // namespace Orvik

#endif
