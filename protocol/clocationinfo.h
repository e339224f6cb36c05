#ifndef ORVIK_CLOCATIONINFO_H
#define ORVIK_CLOCATIONINFO_H

#include <QMetaType>
#include <QString>

namespace Orvik {

// One place found by a location search, with its position in degrees.
class CLocationInfo
{
public:
    CLocationInfo();
    CLocationInfo(const QString& name, double latitude, double longitude);
    CLocationInfo(const CLocationInfo& other);
    CLocationInfo& operator=(const CLocationInfo& other);
    virtual ~CLocationInfo();

    const QString& getName() const { return m_name; }
    double getLatitude() const { return m_latitude; }
    double getLongitude() const { return m_longitude; }

private:
    QString m_name;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CLocationInfo)

#endif
