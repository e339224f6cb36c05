/*
 * Builds the list of matching places: each location start tag begins a fresh record, the latitude,
 * longitude and name elements fill it as they close, and the location end tag appends it if
 * isUsablePosition accepts its coordinates, keeping answer order.
 */
#include "protocol/csearchlocationshttpresponse.h"

#include "protocol/usableposition.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchLocationsHttpResponse::CSearchLocationsHttpResponse(QObject* parent)
    : CXmlHttpResponse("CSearchLocationsHttpResponse", parent)
{
}

CSearchLocationsHttpResponse::~CSearchLocationsHttpResponse() = default;

bool CSearchLocationsHttpResponse::startElement(const QString& namespaceURI,
                                                const QString& localName, const QString& qName,
                                                const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    // Without this reset a place missing an element would inherit it from the one before, such as
    // a second place without a name taking the first one's.
    if (localName == QLatin1String("location"))
        m_current = Item();
    return true;
}

bool CSearchLocationsHttpResponse::endElement(const QString&, const QString& localName,
                                              const QString&)
{
    if (localName == QLatin1String("location")) {
        // A place off the map cannot be shown: it is left out.
        if (isUsablePosition(m_current.latitude, m_current.longitude))
            m_items.append(m_current);
        return true;
    }
    if (localName == QLatin1String("latitude"))
        return readReal(localName, &m_current.latitude);
    if (localName == QLatin1String("longitude"))
        return readReal(localName, &m_current.longitude);
    if (localName == QLatin1String("name"))
        m_current.name = getText();
    return true;
}

QT_WARNING_POP

} // namespace Orvik
