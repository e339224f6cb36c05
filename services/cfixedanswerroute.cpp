#include "services/cfixedanswerroute.h"

#include "services/cqueryreader.h"
#include "services/routes.h"

namespace Orvik {

CFixedAnswerRoute::CFixedAnswerRoute()
    : m_body(MAX_BYTES, 'x')
{
}

void CFixedAnswerRoute::install(httplib::Server& server) const
{
    addRoute(server, "/bench/fixed", this, &CFixedAnswerRoute::answer);
}

void CFixedAnswerRoute::answer(const httplib::Request& request, httplib::Response& response) const
{
    CQueryReader query(request);
    const qint64 bytes = query.count("bytes", MAX_BYTES);
    if (query.answeredFault(response))
        return;
    response.set_content(m_body.data(), size_t(bytes), "text/xml; charset=utf-8");
}

} // namespace Orvik
