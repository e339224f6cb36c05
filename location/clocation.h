#ifndef ORVIK_CLOCATION_H
#define ORVIK_CLOCATION_H

#include <QMetaType>

namespace Orvik {

// A position of the device in degrees, or no position at all (invalid).
class CLocation
{
public:
    CLocation();
    // A valid position.
    CLocation(double latitude, double longitude);
    CLocation(const CLocation& other);
    CLocation& operator=(const CLocation& other);
    virtual ~CLocation();

    bool isValid() const { return m_valid; }
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }

private:
    bool m_valid = false;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CLocation)

#endif
