#ifndef ORVIK_CSERVER_H
#define ORVIK_CSERVER_H

#include "services/ccataloguedatabase.h"
#include "services/cfixedanswerroute.h"
#include "services/chttpserver.h"
#include "services/clyricroutes.h"
#include "services/cmediaroutes.h"
#include "services/cplaceroutes.h"
#include "services/cradioroutes.h"
#include "services/croutetable.h"
#include "services/cserveroptions.h"
#include "services/cserviceaddress.h"
#include "services/cstaticroutes.h"
#include "services/cstationschedule.h"
#include "services/cstreamroutes.h"

#include <QString>

namespace Orvik {

// melodara-server: the catalogue in its database and every route of the lyrics web service,
// the radio directory and the static files, on one port.
class CServer
{
public:
    explicit CServer(const CServerOptions& options);

    // Loads the catalogue, binds the port and prints the line that names it; false with error().
    bool start();
    // Answers requests until stop() is called from another thread.
    void run();
    void stop();

    const QString& error() const { return m_error; }

private:
    bool loadCatalogue(CCatalogue* pCatalogue);
    void installRoutes();
    bool bind();

    CServerOptions m_options;
    CCatalogueDatabase m_database;
    CServiceAddress m_address;
    CStationSchedule m_schedule;
    CLyricRoutes m_lyricRoutes;
    CMediaRoutes m_mediaRoutes;
    CPlaceRoutes m_placeRoutes;
    CRadioRoutes m_radioRoutes;
    CStreamRoutes m_streamRoutes;
    CStaticRoutes m_staticRoutes;
    CFixedAnswerRoute m_fixedAnswerRoute;
    CRouteTable m_routes;
    // Last, so that the connections it holds go before the routes they use.
    CHttpServer m_http;
    QString m_error;
};

} // namespace Orvik

#endif
