#ifndef ORVIK_CSERVERREQUEST_H
#define ORVIK_CSERVERREQUEST_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvik {

// One request as the routes read it: the method, the percent-decoded path, the decoded query
// keys and the header fields.
class CServerRequest
{
public:
    static constexpr int HTTP_1_0 = 10;
    static constexpr int HTTP_1_1 = 11;

    // target: the path with its query as it was sent, or the absolute address of the resource
    // ("http://host:port/path?query").
    CServerRequest(std::string method, const std::string& target, int version);

    void addHeader(std::string name, std::string value);
    void setMatches(std::vector<std::string> matches) { m_matches = std::move(matches); }

    const std::string& method() const { return m_method; }
    const std::string& path() const { return m_path; }
    int version() const { return m_version; }

    // The first value of the key; none when the key is missing.
    std::optional<std::string> param(const char* key) const;
    // The field's value (names compared without case); empty when it is missing.
    std::string header(const char* name) const;
    bool hasHeader(const char* name) const;
    // The host and port that the request names: those of an absolute target, else its "Host"
    // field.
    std::string host() const;
    // What the route's pattern captured: 0 the whole path, 1 the first group.
    const std::string& match(size_t index) const { return m_matches.at(index); }

private:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The path with its query; an absolute target also gives its host and port.
    std::string readTarget(const std::string& target);
    void parseQuery(const std::string& query);
    Pairs::const_iterator findHeader(const char* name) const;

    std::string m_method;
    std::string m_path;
    int m_version;
    std::string m_targetHost;
    Pairs m_params;
    Pairs m_headers;
    std::vector<std::string> m_matches;
};

} // namespace Orvik

#endif
