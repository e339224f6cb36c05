/*
 * Formats and checks pieces of HTTP text: a time as an HTTP date with fixed English names, a Host
 * field's value against a host-and-port grammar, and the position of a request line's version
 * digits. The checks take string views and return only yes or no, or offsets, so a caller reads
 * the digits in its own buffer at the returned positions. Character tests cast to unsigned char so
 * that bytes above 127 never reach the C classifiers as negative values.
 */
#include "services/httpsyntax.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace Orvik {

namespace {

// Indexed by tm_wday, 0 for Sunday, and by tm_mon, 0 for January; at() throws on an index out of
// range.
constexpr std::array<const char*, 7> DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int TM_FIRST_YEAR = 1900;
constexpr std::string_view VERSION_PREFIX = "HTTP/";
// 8: five prefix bytes, a digit, a dot and a digit.
constexpr size_t VERSION_BYTES = sizeof("HTTP/1.1") - 1;

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c));
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c));
}

bool isUnreservedOrSubDelimiter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c))
           || std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// A name or an IPv4 address: characters allowed as they are, and percent-encoded bytes.
bool isRegisteredName(std::string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%') {
            // A "%" needs two hex digits after it, so i + 2 must lie inside the name: "%4" at the
            // end or "%zz" fails. After a valid escape, the two digits are skipped.
            if (i + 2 >= name.size() || !isHexDigit(name[i + 1]) || !isHexDigit(name[i + 2]))
                return false;
            i += 2;
        } else if (!isUnreservedOrSubDelimiter(name[i])) {
            return false;
        }
    }
    return true;
}

bool isIpv6Address(std::string_view address)
{
    in6_addr parsed{};
    // inet_pton needs a NUL-terminated string, so the view is copied; it returns 1 only for a
    // well-formed address.
    return inet_pton(AF_INET6, std::string(address).c_str(), &parsed) == 1;
}

bool isPort(std::string_view port)
{
    // An empty port passes, so "host:" is accepted; the digits are not limited in count or value.
    return std::all_of(port.begin(), port.end(), isDigit);
}

} // namespace

std::string httpDate(std::time_t time)
{
    std::tm parts{};
    // Fills UTC fields; time 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
    gmtime_r(&time, &parts);
    // With room for a year of any length that an int holds (eleven characters).
    std::array<char, sizeof("Sun, 06 Nov 1994 08:49:37 GMT") + 7> text;
    std::snprintf(text.data(), text.size(), "%s, %02d %s %d %02d:%02d:%02d GMT",
                  DAY_NAMES.at(size_t(parts.tm_wday)), parts.tm_mday,
                  MONTH_NAMES.at(size_t(parts.tm_mon)), parts.tm_year + TM_FIRST_YEAR,
                  parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text.data();
}

bool isValidHost(std::string_view value)
{
    // Without brackets the host ends at the first ":", so "a:80" splits into "a" and "80". With no
    // colon, hostEnd is npos and the whole value is the name; an empty value passes as an empty
    // name.
    size_t hostEnd = value.find(':');
    if (!value.empty() && value[0] == '[') {
        const size_t close = value.find(']');
        if (close == std::string_view::npos || !isIpv6Address(value.substr(1, close - 1)))
            return false;
        // After "]" only the end or ":port" may follow; "[::1]x" fails.
        hostEnd = close + 1;
        if (hostEnd < value.size() && value[hostEnd] != ':')
            return false;
    } else if (!isRegisteredName(value.substr(0, hostEnd))) {
        return false;
    }
    // hostEnd + 1 skips the ":".
    return hostEnd >= value.size() || isPort(value.substr(hostEnd + 1));
}

std::optional<VersionDigits> requestVersionDigits(std::string_view text)
{
    const size_t methodEnd = text.find(' ');
    const size_t targetEnd =
        methodEnd == std::string_view::npos ? methodEnd : text.find(' ', methodEnd + 1);
    if (targetEnd == std::string_view::npos)
        return std::nullopt;
    // The eight bytes after the second blank; anything after them, such as "\r\n", is not checked.
    // For "GET / HTTP/1.1", targetEnd is 5, the version starts at 6, and the result is major 11,
    // minor 13.
    const std::string_view version = text.substr(targetEnd + 1, VERSION_BYTES);
    const size_t major = VERSION_PREFIX.size();
    const size_t minor = major + 2;
    if (version.size() < VERSION_BYTES || version.substr(0, major) != VERSION_PREFIX
        || !isDigit(version[major]) || version[major + 1] != '.' || !isDigit(version[minor]))
        return std::nullopt;
    return VersionDigits{targetEnd + 1 + major, targetEnd + 1 + minor};
}

} // namespace Orvik
