#ifndef ORVIK_CSTATICROUTES_H
#define ORVIK_CSTATICROUTES_H

#include <QString>

#include <httplib.h>

namespace Orvik {

// Files served as they lie: the web pages of services/www, the map script, Debian's Leaflet,
// and the generated map tiles and media. A folder that does not exist is left out.
class CStaticRoutes
{
public:
    CStaticRoutes(const QString& wwwFolder, const QString& generatedFolder);

    void install(httplib::Server& server) const;

private:
    void mapScript(const httplib::Request& request, httplib::Response& response) const;

    QString m_wwwFolder;
    QString m_generatedFolder;
};

} // namespace Orvik

#endif
