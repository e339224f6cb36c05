#ifndef ORVIK_CSEARCHLOCATIONBYIPHTTPRESPONSE_H
#define ORVIK_CSEARCHLOCATIONBYIPHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The position that the service derives from the device's network address. An answer that
// carries no latitude or no longitude is refused, so that it is never taken for the point 0, 0,
// and so is one whose position lies off the map.
class CSearchLocationByIpHttpResponse : public CXmlHttpResponse
{
public:
    explicit CSearchLocationByIpHttpResponse(QObject* parent = nullptr);
    ~CSearchLocationByIpHttpResponse() override;

    double getLatitude() const { return m_latitude; }
    double getLongitude() const { return m_longitude; }

    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool endDocument() override;

private:
    bool readCoordinate(const QString& localName, double* pValue, bool* pRead);

    double m_latitude = 0.0;
    double m_longitude = 0.0;
    bool m_hasLatitude = false;
    bool m_hasLongitude = false;
};

QT_WARNING_POP

} // namespace Orvik

#endif
