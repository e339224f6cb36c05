#ifndef ORVIK_CPLACEROUTES_H
#define ORVIK_CPLACEROUTES_H

#include <QString>
#include <QtGlobal>

namespace Orvik {

class CCatalogueDatabase;
class CRouteTable;
class CServerRequest;
class CServerResponse;
class CServiceAddress;

// The place calls of the lyrics web service: places by name, the caller's position, and the
// songs that listeners near a point have played (the community map's markers).
class CPlaceRoutes
{
public:
    CPlaceRoutes(const CCatalogueDatabase& database, const CServiceAddress& address);

    void install(CRouteTable& routes) const;

    static constexpr qint64 MAX_PLACES = 100;
    static constexpr qint64 MAX_MARKERS = 500;
    // Every caller is placed here: the service has no address table.
    static constexpr double CALLER_LATITUDE = 40.7128;
    static constexpr double CALLER_LONGITUDE = -74.006;

private:
    void searchPlaces(const CServerRequest& request, CServerResponse& response) const;
    void locateCaller(const CServerRequest& request, CServerResponse& response) const;
    void searchMarkers(const CServerRequest& request, CServerResponse& response) const;

    const CCatalogueDatabase& m_database;
    const CServiceAddress& m_address;
};

} // namespace Orvik

#endif
