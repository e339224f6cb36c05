/*
 * Answers a benchmark route with a prefix of a body of 'x' bytes built once at construction, so
 * each request costs only the copy of the asked length.
 */
#include "services/cfixedanswerroute.h"

#include "services/cqueryreader.h"
#include "services/routes.h"

namespace Orvik {

CFixedAnswerRoute::CFixedAnswerRoute()
    : m_body(MAX_BYTES, 'x')
{
}

void CFixedAnswerRoute::install(CRouteTable& routes) const
{
    addRoute(routes, "/bench/fixed", this, &CFixedAnswerRoute::answer);
}

void CFixedAnswerRoute::answer(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    const qint64 bytes = query.count("bytes", MAX_BYTES);
    if (query.answeredFault(response))
        return;
    // substr stops at the body's end, so a count above MAX_BYTES still yields only MAX_BYTES
    // bytes.
    response.setContent(m_body.substr(0, size_t(bytes)), "text/xml; charset=utf-8");
}

} // namespace Orvik
