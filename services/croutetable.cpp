#include "services/croutetable.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Orvik {

namespace {

constexpr int NOT_FOUND = 404;
constexpr int METHOD_NOT_ALLOWED = 405;
constexpr int NOT_IMPLEMENTED = 501;

// The methods registered for HTTP (names compared with case): any other is one that the server
// does not know, rather than one that its routes do not take.
constexpr std::string_view REGISTERED_METHODS[] = {
    "ACL", "BASELINE-CONTROL", "BIND", "CHECKIN", "CHECKOUT", "CONNECT", "COPY", "DELETE", "GET",
    "HEAD", "LABEL", "LINK", "LOCK", "MERGE", "MKACTIVITY", "MKCALENDAR", "MKCOL",
    "MKREDIRECTREF", "MKWORKSPACE", "MOVE", "OPTIONS", "ORDERPATCH", "PATCH", "POST", "PRI",
    "PROPFIND", "PROPPATCH", "PUT", "REBIND", "REPORT", "SEARCH", "TRACE", "UNBIND", "UNCHECKOUT",
    "UNLINK", "UNLOCK", "UPDATE", "UPDATEREDIRECTREF", "VERSION-CONTROL"};

bool isRegisteredMethod(const std::string& method)
{
    return std::find(std::begin(REGISTERED_METHODS), std::end(REGISTERED_METHODS), method)
           != std::end(REGISTERED_METHODS);
}

// A method that the routes do not take: 405 with those that they take, or 501 when HTTP does not
// know it.
void refuseMethod(const std::string& method, CServerResponse& response)
{
    if (!isRegisteredMethod(method)) {
        response.setStatus(NOT_IMPLEMENTED);
        return;
    }
    response.setStatus(METHOD_NOT_ALLOWED);
    response.setHeader("Allow", "GET, HEAD");
}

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
    // The methods served come first, so that their requests skip the registry.
    if (request.method() != "GET" && request.method() != "HEAD")
        return refuseMethod(request.method(), response);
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
