/*
 * Reads the position of a location-by-address answer: a location start tag clears both coordinates
 * and their flags, latitude and longitude are converted as their elements close, and endDocument
 * decides at the end whether the answer is accepted. Each flag records that its coordinate was
 * actually converted, which lets endDocument tell a missing value from a genuine 0.
 */
#include "protocol/csearchlocationbyiphttpresponse.h"

#include "protocol/usableposition.h"

#include <QDebug>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchLocationByIpHttpResponse::CSearchLocationByIpHttpResponse(QObject* parent)
    : CXmlHttpResponse("CSearchLocationByIpHttpResponse", parent)
{
}

CSearchLocationByIpHttpResponse::~CSearchLocationByIpHttpResponse() = default;

bool CSearchLocationByIpHttpResponse::startElement(const QString& namespaceURI,
                                                   const QString& localName, const QString& qName,
                                                   const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    if (localName == QLatin1String("location")) {
        // Clearing here means that with several location elements only the last one's coordinates
        // count, and a coordinate from an earlier one never fills a gap in a later one.
        m_latitude = m_longitude = 0.0;
        m_hasLatitude = m_hasLongitude = false;
    }
    return true;
}

bool CSearchLocationByIpHttpResponse::endElement(const QString&, const QString& localName,
                                                 const QString&)
{
    if (localName == QLatin1String("latitude"))
        return readCoordinate(localName, &m_latitude, &m_hasLatitude);
    if (localName == QLatin1String("longitude"))
        return readCoordinate(localName, &m_longitude, &m_hasLongitude);
    return true;
}

bool CSearchLocationByIpHttpResponse::readCoordinate(const QString& localName, double* pValue,
                                                     bool* pRead)
{
    *pRead = readReal(localName, pValue);
    return *pRead;
}

// A missing position, or one off the map, is no position: the answer fails as a whole.
bool CSearchLocationByIpHttpResponse::endDocument()
{
    // Checked only at the end of the document, so the order of latitude and longitude in the
    // answer does not matter.
    if (!m_hasLatitude || !m_hasLongitude) {
        qCritical("CSearchLocationByIpHttpResponse::endDocument no position in the answer");
        return false;
    }
    if (!isUsablePosition(m_latitude, m_longitude)) {
        qCritical().noquote().nospace()
            << "CSearchLocationByIpHttpResponse::endDocument unusable position in the answer: "
            << m_latitude << ", " << m_longitude;
        return false;
    }
    return true;
}

QT_WARNING_POP

} // namespace Orvik
