/*
 * Serves files from mounts, each a URL prefix with a canonical folder, built in the constructor.
 * install() registers two fixed routes and a fallback: the fixed routes check their query and then
 * answer one file from the www folder, while the fallback tries the mounts in order. answerFile
 * resolves the requested path, serves only a regular file whose resolved path lies under the
 * folder, and hands an open CFileBody to the response.
 */
#include "services/cstaticroutes.h"

#include "services/cfilebody.h"
#include "services/cqueryreader.h"
#include "services/routes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace Orvik {

namespace {

const char* const LEAFLET_FOLDER = "/usr/share/javascript/leaflet";
const char* const MAP_SCRIPT = "maps/api.js";
const char* const PLAYER_PAGE = "mobile/maemo/mdytbplayer.html";
const char* const UNKNOWN_TYPE = "application/octet-stream";
const std::string INDEX_PAGE = "index.html";

// The content type of a file by the suffix of its name.
const char* contentTypeOf(const QString& path)
{
    // The table is built once, on first use; the suffix is lowercased first, so "Song.MP3" gives
    // "audio/mpeg" and "a.tar.gz" (suffix "gz") gives UNKNOWN_TYPE.
    static const QHash<QString, const char*> types = {
        {QStringLiteral("ogv"), "video/ogg"},       {QStringLiteral("webm"), "video/webm"},
        {QStringLiteral("ogg"), "audio/ogg"},       {QStringLiteral("oga"), "audio/ogg"},
        {QStringLiteral("mp3"), "audio/mpeg"},      {QStringLiteral("png"), "image/png"},
        {QStringLiteral("jpg"), "image/jpeg"},      {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("html"), "text/html"},      {QStringLiteral("htm"), "text/html"},
        {QStringLiteral("js"), "application/javascript"}, {QStringLiteral("css"), "text/css"}};
    return types.value(QFileInfo(path).suffix().toLower(), UNKNOWN_TYPE);
}

} // namespace

CStaticRoutes::CStaticRoutes(const QString& wwwFolder, const QString& generatedFolder)
    : m_wwwFolder(QFileInfo(wwwFolder).canonicalFilePath())
{
    // "/" comes last because every path starts with it. A file missing under an earlier mount is
    // still looked for below the www folder, so "/media/x" may be answered from "media/x" there.
    const std::pair<const char*, QString> mounts[] = {
        {"/leaflet/", QString::fromLatin1(LEAFLET_FOLDER)},
        {"/tiles/", generatedFolder + QStringLiteral("/tiles")},
        {"/media/", generatedFolder + QStringLiteral("/media")},
        {"/", wwwFolder}};
    for (const auto& [prefix, folder] : mounts) {
        const QFileInfo info(folder);
        if (info.isDir())
            m_mounts.push_back({prefix, info.canonicalFilePath()});
    }
}

void CStaticRoutes::install(CRouteTable& routes) const
{
    addRoute(routes, "/maps", this, &CStaticRoutes::mapScript);
    addRoute(routes, "/mobile/maemo/mdytbplayer.html", this, &CStaticRoutes::playerPage);
    // The fallback returns whether it answered, false when no mount has the file.
    routes.addFallback([this](const CServerRequest& request, CServerResponse& response) {
        return answerMounted(request, response);
    });
}

void CStaticRoutes::mapScript(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    query.text("file");
    // The values are read only to check them; neither route uses them.
    query.real("v", 0.0, MAX_SCRIPT_VERSION);
    query.text("key");
    if (query.answeredFault(response))
        return;
    if (!answerFile(m_wwwFolder, MAP_SCRIPT, response))
        answerText(response, 404, "no map script\n");
}

void CStaticRoutes::playerPage(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    query.text("id");
    query.text("play");
    query.number("width", 0, MAX_SCREEN_PIXELS);
    query.number("height", 0, MAX_SCREEN_PIXELS);
    if (query.answeredFault(response))
        return;
    if (!answerFile(m_wwwFolder, PLAYER_PAGE, response))
        answerText(response, 404, "no player page\n");
}

bool CStaticRoutes::answerMounted(const CServerRequest& request, CServerResponse& response) const
{
    const std::string& path = request.path();
    for (const Mount& mount : m_mounts) {
        // For example, "/tiles/3/4/5.png" matches "/tiles/" and looks for "3/4/5.png" in the tiles
        // folder.
        if (path.compare(0, mount.prefix.size(), mount.prefix) == 0
            && answerFile(mount.folder, path.substr(mount.prefix.size()), response))
            return true;
    }
    return false;
}

bool CStaticRoutes::answerFile(const QString& folder, const std::string& path,
                               CServerResponse& response) const
{
    // A path holding a NUL byte is refused before it becomes a file name.
    if (folder.isEmpty() || path.find('\0') != std::string::npos)
        return false;
    // An empty path or one ending in "/" names its folder's index page: "docs/" becomes
    // "docs/index.html".
    const bool isFolder = path.empty() || path.back() == '/';
    const QString name = QString::fromStdString(isFolder ? path + INDEX_PAGE : path);
    const QFileInfo file(folder + QLatin1Char('/') + name);
    const QString resolved = file.canonicalFilePath();
    // The canonical path has ".." and symbolic links resolved and is empty when nothing exists
    // there. Adding "/" to the folder stops "/srv/www2/x" from passing as a file below "/srv/www".
    if (!resolved.startsWith(folder + QLatin1Char('/')) || !QFileInfo(resolved).isFile())
        return false;
    auto pContent = std::make_unique<CFileBody>(QFile::encodeName(resolved).toStdString());
    if (!pContent->isOpen())
        return false;
    // The content type comes from the requested name, not from the name of the resolved file.
    response.setFile(std::move(pContent), contentTypeOf(name));
    return true;
}

} // namespace Orvik
