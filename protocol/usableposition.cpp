#include "protocol/usableposition.h"

#include <cmath>

namespace Orvik {

namespace {

const double MAX_LATITUDE = 90.0;
const double MAX_LONGITUDE = 180.0;

} // namespace

bool isUsablePosition(double latitude, double longitude)
{
    // NaN fails every comparison, and infinity the bounds.
    return std::fabs(latitude) <= MAX_LATITUDE && std::fabs(longitude) <= MAX_LONGITUDE;
}

} // namespace Orvik
