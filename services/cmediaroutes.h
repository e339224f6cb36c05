#ifndef ORVIK_CMEDIAROUTES_H
#define ORVIK_CMEDIAROUTES_H

#include <QString>
#include <QtGlobal>

#include <atomic>

namespace Orvik {

class CCatalogueDatabase;
class CRouteTable;
class CServerRequest;
class CServerResponse;
class CServiceAddress;

// The adverts and the video search of the lyrics web service, and the video service's watch
// page of each video.
class CMediaRoutes
{
public:
    CMediaRoutes(const CCatalogueDatabase& database, const CServiceAddress& address);

    void install(CRouteTable& routes) const;

    static constexpr qint64 MAX_ADVERTS = 10;
    static constexpr qint64 MAX_VIDEOS = 50;

private:
    void getAdverts(const CServerRequest& request, CServerResponse& response) const;
    void searchVideos(const CServerRequest& request, CServerResponse& response) const;
    void watchPage(const CServerRequest& request, CServerResponse& response) const;

    QString thumbnailAddress(const CServerRequest& request, const QString& videoId,
                             qint64 kind) const;

    const CCatalogueDatabase& m_database;
    const CServiceAddress& m_address;
    // The adverts are given in turn, each call starting after the last one given.
    mutable std::atomic<qint64> m_nextAdvert{0};
};

} // namespace Orvik

#endif
