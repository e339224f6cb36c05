#include "services/cbyterange.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include <strings.h>

namespace Orvik {

namespace {

using Span = std::pair<size_t, size_t>;  // first and last byte

// The unit, whose name is compared without case.
const std::string BYTES_UNIT = "bytes=";

std::string trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// A run of decimal digits; a number too large for size_t reads as the largest one.
std::optional<size_t> number(const std::string& digits)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    size_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return result.ec == std::errc() ? value : SIZE_MAX;
}

// One range of the field ("F-L", "F-" or "-SUFFIX") within a body of the length, if it holds a
// byte of it; false when the range does not parse.
bool readSpan(const std::string& range, size_t length, std::vector<Span>* pSpans)
{
    const size_t dash = range.find('-');
    if (dash == std::string::npos)
        return false;
    const std::optional<size_t> first = number(range.substr(0, dash));
    const std::optional<size_t> last = number(range.substr(dash + 1));
    if (!first) {
        if (!last)
            return false;
        if (*last > 0 && length > 0)
            pSpans->emplace_back(length - std::min(*last, length), length - 1);
        return true;
    }
    if (dash + 1 < range.size() && (!last || *last < *first))
        return false;
    if (*first < length)
        pSpans->emplace_back(*first, std::min(last.value_or(length - 1), length - 1));
    return true;
}

std::vector<Span> merged(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end());
    std::vector<Span> out;
    for (const Span& span : spans) {
        if (!out.empty() && span.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, span.second);
        else
            out.push_back(span);
    }
    return out;
}

} // namespace

CByteRange::CByteRange(const std::string& field, size_t length)
    : m_length(length)
{
    read(field);
}

// Leaves the kind WHOLE when the field does not parse.
void CByteRange::read(const std::string& field)
{
    const std::string text = trimmed(field);
    if (strncasecmp(text.c_str(), BYTES_UNIT.c_str(), BYTES_UNIT.size()) != 0)
        return;
    std::vector<Span> spans;
    size_t begin = BYTES_UNIT.size();
    bool anyRange = false;
    while (begin <= text.size()) {
        const size_t comma = std::min(text.find(',', begin), text.size());
        const std::string range = trimmed(text.substr(begin, comma - begin));
        begin = comma + 1;
        if (range.empty())
            continue;
        if (!readSpan(range, m_length, &spans))
            return;
        anyRange = true;
    }
    spans = merged(std::move(spans));
    if (spans.size() == 1) {
        m_kind = PART;
        m_first = spans.front().first;
        m_last = spans.front().second;
    } else {
        m_kind = anyRange && spans.empty() ? UNSATISFIABLE : WHOLE;
    }
}

std::string CByteRange::contentRange() const
{
    const std::string length = "/" + std::to_string(m_length);
    if (m_kind == UNSATISFIABLE)
        return "bytes *" + length;
    return "bytes " + std::to_string(m_first) + "-" + std::to_string(m_last) + length;
}

} // namespace Orvik
