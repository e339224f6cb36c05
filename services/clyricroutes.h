#ifndef ORVIK_CLYRICROUTES_H
#define ORVIK_CLYRICROUTES_H

#include <QString>
#include <QtGlobal>

namespace Orvik {

class CCatalogueDatabase;
class CConnectionLease;
class CRouteTable;
class CServerRequest;
class CServerResponse;
class CServiceAddress;
class CXmlAnswer;

// The lyrics calls of the lyrics web service: a song's timed lyric, its album pictures, and the
// lyrics search by phrase or by artist and title, one page at a time.
class CLyricRoutes
{
public:
    CLyricRoutes(const CCatalogueDatabase& database, const CServiceAddress& address);

    void install(CRouteTable& routes) const;

    static constexpr qint64 MAX_PAGE_SIZE = 100;
    static constexpr qint64 MAX_PAGE_NUMBER = 1000000;

private:
    void getLyric(const CServerRequest& request, CServerResponse& response) const;
    void getAlbumArt(const CServerRequest& request, CServerResponse& response) const;
    void searchByPhrase(const CServerRequest& request, CServerResponse& response) const;
    void searchByArtistAndTitle(const CServerRequest& request,
                                CServerResponse& response) const;

    void writeLyric(CXmlAnswer& answer, const CConnectionLease& connection, qint64 songId) const;
    void writePhraseHits(CXmlAnswer& answer, const QString& phrase, qint64 offset,
                         qint64 limit) const;

    const CCatalogueDatabase& m_database;
    const CServiceAddress& m_address;
};

} // namespace Orvik

#endif
