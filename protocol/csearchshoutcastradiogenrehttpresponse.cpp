/*
 * Collects genres: each genre start tag takes the name attribute, and the matching end tag appends
 * it, so the list keeps document order and any duplicates.
 */
#include "protocol/csearchshoutcastradiogenrehttpresponse.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchShoutcastRadioGenreHttpResponse::CSearchShoutcastRadioGenreHttpResponse(QObject* parent)
    : CXmlHttpResponse("CSearchShoutcastRadioGenreHttpResponse", parent)
{
}

CSearchShoutcastRadioGenreHttpResponse::~CSearchShoutcastRadioGenreHttpResponse() = default;

bool CSearchShoutcastRadioGenreHttpResponse::startElement(const QString& namespaceURI,
                                                          const QString& localName,
                                                          const QString& qName,
                                                          const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    // A genre without a name attribute gives an empty name, which is still appended.
    if (localName == QLatin1String("genre"))
        m_current.name = atts.value(QStringLiteral("name"));
    return true;
}

bool CSearchShoutcastRadioGenreHttpResponse::endElement(const QString&, const QString& localName,
                                                        const QString&)
{
    // Only the name is ever set, and always at the start tag, so no reset is needed between
    // genres.
    if (localName == QLatin1String("genre"))
        m_items.append(m_current);
    return true;
}

QT_WARNING_POP

} // namespace Orvik
