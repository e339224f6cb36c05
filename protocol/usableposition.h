#ifndef ORVIK_USABLEPOSITION_H
#define ORVIK_USABLEPOSITION_H

namespace Orvik {

// A place on the earth: finite degrees, the latitude within [-90, 90] and the longitude within
// [-180, 180]. Numbers read from a service or a page may be "nan" or "inf", or lie off the map.
bool isUsablePosition(double latitude, double longitude);

} // namespace Orvik

#endif
