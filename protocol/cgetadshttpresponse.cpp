/*
 * Parses the advert reply through CXmlHttpResponse's element callbacks. Each ad element starts a
 * new item holding its ad_provider attribute, and its child elements fill url, text and image. The
 * closing ad tag appends the item to m_items.
 */
#include "protocol/cgetadshttpresponse.h"

namespace Orvik {

// QXmlAttributes belongs to Qt's deprecated SAX classes, so the warning is silenced for these
// overrides only.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CGetAdsHttpResponse::CGetAdsHttpResponse(QObject* parent)
    : CXmlHttpResponse("CGetAdsHttpResponse", parent)
{
}

CGetAdsHttpResponse::~CGetAdsHttpResponse() = default;

bool CGetAdsHttpResponse::startElement(const QString& namespaceURI, const QString& localName,
                                       const QString& qName, const QXmlAttributes& atts)
{
    // The base class runs first, and its refusal stops parsing.
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    if (localName == QLatin1String("ad")) {
        // Clearing the previous advert means no field carries over when an ad lacks it.
        m_current = Item();
        m_current.provider = atts.value(QStringLiteral("ad_provider"));
    }
    return true;
}

bool CGetAdsHttpResponse::endElement(const QString&, const QString& localName, const QString&)
{
    if (localName == QLatin1String("ad"))
        m_items.append(m_current);
    else
        storeText(localName, {{"url", &m_current.url},
                              {"text", &m_current.text},
                              {"image", &m_current.image}});
    return true;
}

QT_WARNING_POP

} // namespace Orvik
