#include "services/cstaticroutes.h"

#include "services/routes.h"

#include <QFile>

namespace Orvik {

namespace {

const char* const LEAFLET_FOLDER = "/usr/share/javascript/leaflet";

} // namespace

CStaticRoutes::CStaticRoutes(const QString& wwwFolder, const QString& generatedFolder)
    : m_wwwFolder(wwwFolder)
    , m_generatedFolder(generatedFolder)
{
}

void CStaticRoutes::install(httplib::Server& server) const
{
    server.set_mount_point("/leaflet/", LEAFLET_FOLDER);
    server.set_mount_point("/tiles/", (m_generatedFolder + QStringLiteral("/tiles")).toStdString());
    server.set_mount_point("/media/", (m_generatedFolder + QStringLiteral("/media")).toStdString());
    server.set_mount_point("/", m_wwwFolder.toStdString());
    addRoute(server, "/maps", this, &CStaticRoutes::mapScript);
}

void CStaticRoutes::mapScript(const httplib::Request&, httplib::Response& response) const
{
    QFile script(m_wwwFolder + QStringLiteral("/maps/api.js"));
    if (!script.open(QIODevice::ReadOnly))
        return answerText(response, 404, "no map script\n");
    const QByteArray text = script.readAll();
    response.set_content(text.constData(), size_t(text.size()), "application/javascript");
}

} // namespace Orvik
