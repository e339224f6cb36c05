/*
 * Reads a request's query keys for a handler, turning each into text or a checked number and
 * recording the first problem met. Handlers read every key they need and then call answeredFault
 * once. That call sends the problem as a 400 plain-text answer, so the defaults returned in the
 * meantime (empty text, the lower bound or 0) are never used.
 */
#include "services/cqueryreader.h"

#include "services/routes.h"

#include <charconv>
#include <cmath>

namespace Orvik {

namespace {

// The whole text as a finite number of this type.
template <class Number>
std::optional<Number> parse(const std::string& text)
{
    Number value = 0;
    const char* pEnd = text.data() + text.size();
    const auto [pStop, error] = std::from_chars(text.data(), pEnd, value);
    // from_chars accepts no leading space or plus sign, and the end check rejects trailing text,
    // so "12abc" fails; isfinite turns away "inf" and "nan".
    if (text.empty() || error != std::errc() || pStop != pEnd || !std::isfinite(double(value)))
        return std::nullopt;
    return value;
}

} // namespace

CQueryReader::CQueryReader(const CServerRequest& request)
    : m_request(request)
{
}

// Only checks presence, so an absent key records no fault.
bool CQueryReader::has(const char* key) const
{
    return m_request.param(key).has_value();
}

std::optional<std::string> CQueryReader::value(const char* key)
{
    std::optional<std::string> text = m_request.param(key);
    if (!text)
        note(key, "is missing");
    return text;
}

QString CQueryReader::text(const char* key)
{
    return QString::fromStdString(value(key).value_or(std::string()));
}

template <class Number>
Number CQueryReader::inRange(const char* key, Number min, Number max, const char* notANumber)
{
    const std::optional<std::string> text = value(key);
    if (!text)
        return min;
    const std::optional<Number> number = parse<Number>(*text);
    // A value out of range is refused rather than clamped: lat=91 within ±90 gives "is out of
    // range".
    if (number && *number >= min && *number <= max)
        return *number;
    note(key, number ? "is out of range" : notANumber);
    return min;
}

qint64 CQueryReader::number(const char* key, qint64 min, qint64 max)
{
    return inRange(key, min, max, "is not a whole number");
}

qint64 CQueryReader::count(const char* key, qint64 cap)
{
    const std::optional<std::string> text = value(key);
    if (!text)
        return 0;
    const std::optional<qint64> number = parse<qint64>(*text);
    if (!number) {
        note(key, "is not a whole number");
        return 0;
    }
    // Unlike number(), a count is clamped: num=25 with cap 10 gives 10, and num=-3 gives 0.
    return qBound(qint64(0), *number, cap);
}

double CQueryReader::real(const char* key, double min, double max)
{
    return inRange(key, min, max, "is not a number");
}

void CQueryReader::note(const char* key, const char* problem)
{
    // Only the first problem is kept, so the answer names the first bad key in reading order.
    if (m_fault.empty())
        m_fault = std::string("bad query: the key \"") + key + "\" " + problem + "\n";
}

bool CQueryReader::answeredFault(CServerResponse& response) const
{
    if (m_fault.empty())
        return false;
    answerText(response, 400, m_fault.c_str());
    return true;
}

} // namespace Orvik
