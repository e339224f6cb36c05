/*
 * Reads video records: a video start tag resets the record, child elements fill it as they close,
 * and the video end tag appends it. Text children are stored as written. Views, seconds and rating
 * are converted, an empty one reads as 0, and one that does not convert stops the reader.
 */
#include "protocol/csearchytbvideohttpresponse.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchYtbVideoHttpResponse::CSearchYtbVideoHttpResponse(QObject* parent)
    : CXmlHttpResponse("CSearchYtbVideoHttpResponse", parent)
{
}

CSearchYtbVideoHttpResponse::~CSearchYtbVideoHttpResponse() = default;

bool CSearchYtbVideoHttpResponse::startElement(const QString& namespaceURI,
                                               const QString& localName, const QString& qName,
                                               const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    if (localName == QLatin1String("video"))
        m_current = Item();
    return true;
}

bool CSearchYtbVideoHttpResponse::endElement(const QString&, const QString& localName,
                                             const QString&)
{
    if (localName == QLatin1String("video")) {
        m_items.append(m_current);
        return true;
    }
    // Text fields are tried first; an element named in none of the checks falls through to the end
    // and is ignored.
    if (storeText(localName, {{"title", &m_current.title},
                              {"description", &m_current.description},
                              {"video_id", &m_current.video_id},
                              {"thumbnail", &m_current.thumbnail},
                              {"searchArtist", &m_current.searchArtist},
                              {"searchTitle", &m_current.searchTitle}}))
        return true;
    if (localName == QLatin1String("views"))
        return readLongLong(localName, &m_current.views, EMPTY_IS_ZERO);
    // Read as a 64-bit number and then narrowed, so a duration larger than an int still passes.
    if (localName == QLatin1String("seconds"))
        return readTruncatedInt(localName, &m_current.seconds, EMPTY_IS_ZERO);
    // Example: "4.5" reads as 4.5 even in a locale whose decimal point is a comma.
    if (localName == QLatin1String("rating"))  // logged under the name "raiting"
        return readReal(QStringLiteral("raiting"), &m_current.rating, EMPTY_IS_ZERO);
    return true;
}

QT_WARNING_POP

} // namespace Orvik
