/*
 * Defines the place record's constructors, copying and destructor out of line; the defaulted ones
 * act member by member, leaving a default record nameless at 0, 0.
 */
#include "protocol/clocationinfo.h"

namespace Orvik {

CLocationInfo::CLocationInfo() = default;

CLocationInfo::CLocationInfo(const QString& name, double latitude, double longitude)
    : m_name(name)
    , m_latitude(latitude)
    , m_longitude(longitude)
{
}

CLocationInfo::CLocationInfo(const CLocationInfo& other) = default;
CLocationInfo& CLocationInfo::operator=(const CLocationInfo& other) = default;
CLocationInfo::~CLocationInfo() = default;

} // namespace Orvik
