#ifndef ORVIK_CBYTERANGE_H
#define ORVIK_CBYTERANGE_H

#include <cstddef>
#include <string>

namespace Orvik {

// The part of a body of known length that a "Range" field asks for. Ranges that overlap or
// touch are merged; what stays one range is sent as such (206), several apart or a field that
// does not parse give the whole body (200), and ranges that all start past the end give 416.
class CByteRange
{
public:
    enum Kind { WHOLE, PART, UNSATISFIABLE };

    CByteRange(const std::string& field, size_t length);

    Kind kind() const { return m_kind; }
    size_t first() const { return m_first; }
    size_t size() const { return m_last - m_first + 1; }
    // The "Content-Range" value of a part or of a refusal.
    std::string contentRange() const;

private:
    void read(const std::string& field);

    size_t m_length;
    Kind m_kind = WHOLE;
    size_t m_first = 0;
    size_t m_last = 0;
};

} // namespace Orvik

#endif
