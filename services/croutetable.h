#ifndef ORVIK_CROUTETABLE_H
#define ORVIK_CROUTETABLE_H

#include "services/cserverrequest.h"
#include "services/cserverresponse.h"

#include <functional>
#include <regex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvik {

// Which code answers a GET (or HEAD) request: a route of that very path, else the first route
// whose pattern matches the whole path, else the first fallback that takes the request (the
// static folders); else 404. Another method answers 405 (with the methods allowed), or 501 when
// it is none that HTTP knows.
class CRouteTable
{
public:
    using Handler = std::function<void(const CServerRequest&, CServerResponse&)>;
    // Answers and gives true, or leaves the request to the next one.
    using Fallback = std::function<bool(const CServerRequest&, CServerResponse&)>;

    void add(const std::string& path, Handler handler);
    // A regular expression over the decoded path; its groups reach the handler as matches.
    void addPattern(const std::string& pattern, Handler handler);
    void addFallback(Fallback fallback);

    void answer(CServerRequest& request, CServerResponse& response) const;

private:
    bool answeredByPattern(CServerRequest& request, CServerResponse& response) const;

    std::unordered_map<std::string, Handler> m_paths;
    std::vector<std::pair<std::regex, Handler>> m_patterns;
    std::vector<Fallback> m_fallbacks;
};

} // namespace Orvik

#endif
