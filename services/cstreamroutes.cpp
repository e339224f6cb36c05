#include "services/cstreamroutes.h"

#include "services/routes.h"

namespace Orvik {

CStreamRoutes::CStreamRoutes(const CCatalogueDatabase& database,
                             const CStationSchedule& schedule)
    : m_database(database)
    , m_schedule(schedule)
{
}

void CStreamRoutes::install(httplib::Server& server) const
{
    server.Get(R"(/stream/(\d+))", [this](const httplib::Request& request,
                                          httplib::Response& response) {
        stream(request, response);
    });
}

void CStreamRoutes::stream(const httplib::Request&, httplib::Response& response) const
{
    answerText(response, 503, "not yet\n");
}

} // namespace Orvik
