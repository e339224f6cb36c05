#ifndef ORVIK_CQUERYREADER_H
#define ORVIK_CQUERYREADER_H

#include <QString>

#include <optional>
#include <string>

namespace Orvik {

class CServerRequest;
class CServerResponse;

// Reads the query keys of one request and notes the first one that is missing or malformed;
// a route reads every key it needs, then answers 400 with that note when there was one.
class CQueryReader
{
public:
    explicit CQueryReader(const CServerRequest& request);

    bool has(const char* key) const;
    // The decoded value (UTF-8); an empty text when the key is missing, which is noted.
    QString text(const char* key);
    // A decimal integer in [min, max]; anything else is noted and gives min.
    qint64 number(const char* key, qint64 min, qint64 max);
    // A count of items to give: a decimal integer, below 0 taken as 0, above cap as cap.
    qint64 count(const char* key, qint64 cap);
    // A decimal number with "." as decimal point in [min, max].
    double real(const char* key, double min, double max);

    // With a noted fault: answers 400 with a short text naming it, and gives true.
    bool answeredFault(CServerResponse& response) const;

private:
    std::optional<std::string> value(const char* key);
    // The number, or min with a note when it is missing, malformed or out of range.
    template <class Number>
    Number inRange(const char* key, Number min, Number max, const char* notANumber);
    void note(const char* key, const char* problem);

    const CServerRequest& m_request;
    std::string m_fault;
};

} // namespace Orvik

#endif
