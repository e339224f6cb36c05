#ifndef ORVIK_HTTPSYNTAX_H
#define ORVIK_HTTPSYNTAX_H

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Orvik {

// The time as HTTP dates are sent: English names, GMT, "Sun, 06 Nov 1994 08:49:37 GMT", whatever
// the process's locale.
std::string httpDate(std::time_t time);

// Whether a Host field's value is a host with an optional port: a name or IPv4 address (letters,
// digits, "-._~", "!$&'()*+,;=" and %XX) or an IPv6 address in brackets, then ":" and digits.
// An empty value names no host, which a target without one is sent with.
bool isValidHost(std::string_view value);

// Where the digits of a request line's version lie in its text.
struct VersionDigits
{
    size_t major = 0;
    size_t minor = 0;
};

// The version digits of the request line that the text begins with: "HTTP/", a digit, "." and a
// digit, after the method, a blank, the target and a blank. None when it has no such version.
std::optional<VersionDigits> requestVersionDigits(std::string_view text);

} // namespace Orvik

#endif
