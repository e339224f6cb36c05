#ifndef ORVIK_ROUTES_H
#define ORVIK_ROUTES_H

#include <httplib.h>

namespace Orvik {

// Registers a const member function of a route class as the GET handler of a path.
template <class Routes>
void addRoute(httplib::Server& server, const char* path, const Routes* pRoutes,
              void (Routes::*handler)(const httplib::Request&, httplib::Response&) const)
{
    server.Get(path, [pRoutes, handler](const httplib::Request& request,
                                        httplib::Response& response) {
        (pRoutes->*handler)(request, response);
    });
}

// A plain-text answer with a status other than 200.
inline void answerText(httplib::Response& response, int status, const char* text)
{
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

} // namespace Orvik

#endif
