/*
 * Reads the map points answer. Each mapPoint start tag resets the record being built, and the lat,
 * long and text child elements fill it as they close. The mapPoint end tag adds the record if
 * isUsablePosition accepts its position. A latitude or longitude that does not convert stops the
 * whole parse.
 */
#include "protocol/csearchmapmarkershttpresponse.h"

#include "protocol/usableposition.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchMapMarkersHttpResponse::CSearchMapMarkersHttpResponse(QObject* parent)
    : CXmlHttpResponse("CSearchMapMarkersHttpResponse", parent)
{
}

CSearchMapMarkersHttpResponse::~CSearchMapMarkersHttpResponse() = default;

bool CSearchMapMarkersHttpResponse::startElement(const QString& namespaceURI,
                                                 const QString& localName, const QString& qName,
                                                 const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    // Resetting here keeps a field missing from this point from taking the previous point's value.
    if (localName == QLatin1String("mapPoint"))
        m_current = Item();
    return true;
}

bool CSearchMapMarkersHttpResponse::endElement(const QString&, const QString& localName,
                                               const QString&)
{
    if (localName == QLatin1String("mapPoint")) {
        // A point off the map cannot be shown: it is left out.
        if (isUsablePosition(m_current.latitude, m_current.longitude))
            m_items.append(m_current);
        return true;
    }
    // Logged under the field name: a lat of "abc" logs "invalid latitude value: abc" and returns
    // false, which stops the reader.
    if (localName == QLatin1String("lat"))
        return readReal(QStringLiteral("latitude"), &m_current.latitude);
    if (localName == QLatin1String("long"))
        return readReal(QStringLiteral("longitude"), &m_current.longitude);
    storeText(localName, {{"title", &m_current.title},
                          {"artist", &m_current.artist},
                          {"handle", &m_current.handle},
                          {"thumbnail", &m_current.thumbnail}});
    return true;
}

QT_WARNING_POP

} // namespace Orvik
