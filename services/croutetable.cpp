#include "services/croutetable.h"

namespace Orvik {

namespace {

constexpr int NOT_FOUND = 404;
constexpr int METHOD_NOT_ALLOWED = 405;

} // namespace

void CRouteTable::add(const std::string& path, Handler handler)
{
    m_paths.emplace(path, std::move(handler));
}

void CRouteTable::addPattern(const std::string& pattern, Handler handler)
{
    m_patterns.emplace_back(std::regex(pattern), std::move(handler));
}

void CRouteTable::addFallback(Fallback fallback)
{
    m_fallbacks.push_back(std::move(fallback));
}

void CRouteTable::answer(CServerRequest& request, CServerResponse& response) const
{
    if (request.method() != "GET" && request.method() != "HEAD") {
        response.setStatus(METHOD_NOT_ALLOWED);
        response.setHeader("Allow", "GET, HEAD");
        return;
    }
    const auto found = m_paths.find(request.path());
    if (found != m_paths.end())
        return found->second(request, response);
    if (answeredByPattern(request, response))
        return;
    for (const Fallback& fallback : m_fallbacks) {
        if (fallback(request, response))
            return;
    }
    response.setStatus(NOT_FOUND);
}

bool CRouteTable::answeredByPattern(CServerRequest& request, CServerResponse& response) const
{
    for (const auto& [pattern, handler] : m_patterns) {
        std::smatch match;
        if (std::regex_match(request.path(), match, pattern)) {
            request.setMatches(std::vector<std::string>(match.begin(), match.end()));
            handler(request, response);
            return true;
        }
    }
    return false;
}

} // namespace Orvik
