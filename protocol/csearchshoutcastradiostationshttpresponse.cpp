/*
 * Reads a station list from the attributes of station start tags, and each end tag appends the
 * record built at the start. When readStation fails, startElement returns false and the reader
 * stops. The partly filled record is then never appended, and the whole answer fails.
 */
#include "protocol/csearchshoutcastradiostationshttpresponse.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchShoutcastRadioStationsHttpResponse::CSearchShoutcastRadioStationsHttpResponse(
    QObject* parent)
    : CXmlHttpResponse("CSearchShoutcastRadioStationsHttpResponse", parent)
{
}

CSearchShoutcastRadioStationsHttpResponse::~CSearchShoutcastRadioStationsHttpResponse() = default;

bool CSearchShoutcastRadioStationsHttpResponse::startElement(const QString& namespaceURI,
                                                             const QString& localName,
                                                             const QString& qName,
                                                             const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    // Other elements pass once the base class has cleared the collected text.
    return localName != QLatin1String("station") || readStation(atts);
}

// The attributes are read in order and reading stops at the first number that does not convert.
bool CSearchShoutcastRadioStationsHttpResponse::readStation(const QXmlAttributes& atts)
{
    m_current = Item();
    m_current.name = atts.value(QStringLiteral("name"));
    // Example: id="12" br="" reads id 12, then the empty bit rate fails under the default
    // EMPTY_FAILS and logs "...startElement invalid br attribute: ", before genre, ct and lc are
    // read.
    if (!readIntAttribute(atts, QStringLiteral("id"), &m_current.id)
        || !readIntAttribute(atts, QStringLiteral("br"), &m_current.br))
        return false;
    m_current.genre = atts.value(QStringLiteral("genre"));
    m_current.ct = atts.value(QStringLiteral("ct"));
    return readIntAttribute(atts, QStringLiteral("lc"), &m_current.lc);
}

bool CSearchShoutcastRadioStationsHttpResponse::endElement(const QString&,
                                                           const QString& localName,
                                                           const QString&)
{
    if (localName == QLatin1String("station"))
        m_items.append(m_current);
    return true;
}

QT_WARNING_POP

} // namespace Orvik
