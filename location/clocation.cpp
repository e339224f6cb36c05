/*
 * The default constructor leaves the position invalid at 0, 0; the two-number one marks it valid.
 */
#include "location/clocation.h"

namespace Orvik {

CLocation::CLocation() = default;

CLocation::CLocation(double latitude, double longitude)
    : m_valid(true)
    , m_latitude(latitude)
    , m_longitude(longitude)
{
}

CLocation::CLocation(const CLocation& other) = default;
CLocation& CLocation::operator=(const CLocation& other) = default;
CLocation::~CLocation() = default;

} // namespace Orvik
