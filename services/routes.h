#ifndef ORVIK_ROUTES_H
#define ORVIK_ROUTES_H

#include "services/croutetable.h"

namespace Orvik {

// Registers a const member function of a route class as the handler of a path.
template <class Routes>
void addRoute(CRouteTable& table, const char* path, const Routes* pRoutes,
              void (Routes::*handler)(const CServerRequest&, CServerResponse&) const)
{
    table.add(path, [pRoutes, handler](const CServerRequest& request,
                                       CServerResponse& response) {
        (pRoutes->*handler)(request, response);
    });
}

// A plain-text answer with a status other than 200.
inline void answerText(CServerResponse& response, int status, const char* text)
{
    response.setStatus(status);
    response.setContent(text, "text/plain; charset=utf-8");
}

} // namespace Orvik

#endif
