/*
 * Turns a request line into the fields that routes read. The constructor splits an absolute target
 * into host and path, percent-decodes the path without changing '+', and splits the query into
 * decoded key/value pairs in their order. Header fields are kept as added and looked up by name
 * without case. host prefers an absolute target's host over the Host field.
 */
#include "services/cserverrequest.h"

#include <algorithm>
#include <cctype>

#include <strings.h>

namespace Orvik {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" as the byte XX (a "%" without two hex digits stays as it is); in a query "+" as a blank.
std::string decoded(const std::string& text, bool plusAsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "i + 2 < size" needs both hex digits inside the text: "%41" becomes "A", while "a%2"
        // keeps its "%2".
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0
            && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            // '+' becomes a blank only in query parts; in a path it stays.
            out += plusAsBlank && c == '+' ? ' ' : c;
        }
    }
    return out;
}

bool isSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Where the host of an absolute target ("scheme://host...") begins; npos for any other target.
size_t targetHostStart(const std::string& target)
{
    const size_t separator = target.find("://");
    if (separator == std::string::npos || separator == 0
        || !std::isalpha(static_cast<unsigned char>(target[0]))
        || !std::all_of(target.begin(), target.begin() + long(separator), isSchemeCharacter))
        return std::string::npos;
    return separator + 3;
}

} // namespace

CServerRequest::CServerRequest(std::string method, const std::string& target, int version)
    : m_method(std::move(method))
    , m_version(version)
{
    const std::string pathAndQuery = readTarget(target);
    const size_t question = pathAndQuery.find('?');
    m_path = decoded(pathAndQuery.substr(0, question), false);
    if (question != std::string::npos)
        parseQuery(pathAndQuery.substr(question + 1));
}

std::string CServerRequest::readTarget(const std::string& target)
{
    const size_t hostStart = targetHostStart(target);
    if (hostStart == std::string::npos)
        return target;
    const size_t hostEnd = std::min(target.find_first_of("/?", hostStart), target.size());
    m_targetHost = target.substr(hostStart, hostEnd - hostStart);
    const std::string pathAndQuery = target.substr(hostEnd);
    return pathAndQuery.empty() || pathAndQuery[0] != '/' ? "/" + pathAndQuery : pathAndQuery;
}

// "key=value" pairs separated by "&"; a pair without a key is skipped.
void CServerRequest::parseQuery(const std::string& query)
{
    size_t begin = 0;
    // "<=" makes an empty query or a trailing '&' visit one empty pair, which has no key and is
    // skipped.
    while (begin <= query.size()) {
        size_t end = query.find('&', begin);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(begin, end - begin);
        const size_t equals = pair.find('=');
        std::string key = decoded(pair.substr(0, equals), true);
        // A key without '=' gets an empty value ("a&b=2" gives a="" and b="2"); repeated keys are
        // all kept, and param gives the first one.
        if (!key.empty())
            m_params.emplace_back(std::move(key), equals == std::string::npos
                                                      ? std::string()
                                                      : decoded(pair.substr(equals + 1), true));
        begin = end + 1;
    }
}

void CServerRequest::addHeader(std::string name, std::string value)
{
    m_headers.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> CServerRequest::param(const char* key) const
{
    for (const auto& [name, value] : m_params) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

std::string CServerRequest::header(const char* name) const
{
    const auto found = findHeader(name);
    return found == m_headers.end() ? std::string() : found->second;
}

bool CServerRequest::hasHeader(const char* name) const
{
    return findHeader(name) != m_headers.end();
}

CServerRequest::Pairs::const_iterator CServerRequest::findHeader(const char* name) const
{
    return std::find_if(m_headers.begin(), m_headers.end(), [name](const auto& field) {
        return strcasecmp(field.first.c_str(), name) == 0;
    });
}

std::string CServerRequest::host() const
{
    // Without an absolute target or a Host field this is empty.
    return m_targetHost.empty() ? header("Host") : m_targetHost;
}

} // namespace Orvik
