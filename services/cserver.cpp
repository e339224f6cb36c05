/*
 * Builds and starts melodara-server. The constructor wires each route object to the shared
 * database, address and schedule. start loads the catalogue into the database, starts the station
 * schedule, installs the routes and binds the port. run and stop then hand over to the HTTP
 * server, so start must succeed before run.
 */
#include "services/cserver.h"

#include "services/ccatalogue.h"
#include "services/cgazetteer.h"
#include "services/csyntheticcatalogue.h"

#include <cstdio>

namespace Orvik {

// Members are built in their declared order, so the database, address and schedule exist before
// the route objects that keep references to them.
CServer::CServer(const CServerOptions& options)
    : m_options(options)
    , m_schedule(options.titleSeconds)
    , m_lyricRoutes(m_database, m_address)
    , m_mediaRoutes(m_database, m_address)
    , m_placeRoutes(m_database, m_address)
    , m_radioRoutes(m_database, m_address, m_schedule)
    , m_streamRoutes(m_database, m_schedule)
    , m_staticRoutes(QStringLiteral(MELODARA_SERVICES_WWW_DIR),
                     QStringLiteral(MELODARA_SERVICES_GENERATED_DIR))
    , m_http(m_routes, std::chrono::seconds(options.stallSeconds))
{
}

bool CServer::start()
{
    CCatalogue catalogue;
    // A failed load or database build leaves m_error set and ends start before any route is
    // installed.
    if (!loadCatalogue(&catalogue))
        return false;
    // The stations play the written catalogue's songs, whose audio is made at build time, even
    // when a synthetic catalogue answers the lyrics calls.
    if (!m_schedule.start(catalogue, QStringLiteral(MELODARA_SERVICES_GENERATED_DIR "/audio")))
        std::fprintf(stderr, "melodara-server: %s; stations without songs answer 503\n",
                     qPrintable(m_schedule.error()));
    // Routes go in only after the database holds the catalogue; the port is bound last.
    installRoutes();
    return bind();
}

bool CServer::loadCatalogue(CCatalogue* pCatalogue)
{
    if (!pCatalogue->load(QStringLiteral(MELODARA_SERVICES_DATA_DIR))) {
        m_error = pCatalogue->error();
        return false;
    }
    // With --synthetic, the generated songs replace the written songs in the database, while the
    // rest of the written catalogue is still passed.
    const QList<CCatalogueSong> songs = m_options.syntheticSongs > 0
                                            ? CSyntheticCatalogue::songs(m_options.syntheticSongs)
                                            : pCatalogue->songs;
    if (m_database.create(*pCatalogue, songs, CGazetteer::places()))
        return true;
    m_error = m_database.error();
    return false;
}

void CServer::installRoutes()
{
    m_lyricRoutes.install(m_routes);
    m_mediaRoutes.install(m_routes);
    m_placeRoutes.install(m_routes);
    m_radioRoutes.install(m_routes);
    m_streamRoutes.install(m_routes);
    m_staticRoutes.install(m_routes);
    // The fixed answer route is added only for a synthetic catalogue, after the static routes.
    if (m_options.syntheticSongs > 0)
        m_fixedAnswerRoute.install(m_routes);
}

bool CServer::bind()
{
    const std::string host = m_options.bind.toStdString();
    // A negative port means failure; otherwise the returned port, not the requested one, is what
    // gets stored and printed.
    const int port = m_http.bind(host, m_options.port);
    if (port < 0) {
        m_error = QStringLiteral("cannot listen on %1:%2").arg(m_options.bind).arg(m_options.port);
        return false;
    }
    // Kept as the fallback host for answers whose request names no plain host.
    m_address.setBound(m_options.bind, port);
    std::printf("melodara-server listening on %s:%d\n", host.c_str(), port);
    // Flushed so that a process reading stdout sees the listening line at once.
    std::fflush(stdout);
    return true;
}

void CServer::run()
{
    m_http.run();
}

void CServer::stop()
{
    m_http.stop();
}

} // namespace Orvik
