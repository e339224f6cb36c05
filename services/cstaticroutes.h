#ifndef ORVIK_CSTATICROUTES_H
#define ORVIK_CSTATICROUTES_H

#include <QString>

#include <string>
#include <vector>

namespace Orvik {

class CRouteTable;
class CServerRequest;
class CServerResponse;

// Files served as they lie: the web pages of services/www, the map script, Debian's Leaflet,
// and the generated map tiles and media. A folder that does not exist is left out, and a path
// that leads out of its folder (through "..", or a symbolic link) is not served.
class CStaticRoutes
{
public:
    static constexpr qint64 MAX_SCREEN_PIXELS = 100000;
    static constexpr double MAX_SCRIPT_VERSION = 1e6;

    CStaticRoutes(const QString& wwwFolder, const QString& generatedFolder);

    void install(CRouteTable& routes) const;

private:
    // Addresses starting with the prefix name files below the folder (its canonical path).
    struct Mount
    {
        std::string prefix;
        QString folder;
    };

    void mapScript(const CServerRequest& request, CServerResponse& response) const;
    void playerPage(const CServerRequest& request, CServerResponse& response) const;
    bool answerMounted(const CServerRequest& request, CServerResponse& response) const;
    // The file at the path below the folder, unless it lies outside; false when there is none.
    bool answerFile(const QString& folder, const std::string& path,
                    CServerResponse& response) const;

    QString m_wwwFolder;
    std::vector<Mount> m_mounts;
};

} // namespace Orvik

#endif
