/*
 * Collects one record per result element: the start tag clears the current record, its child
 * elements fill it as they close, and the result end tag appends it, so the list keeps the
 * answer's order. Text fields go through storeText, the numbers through the shared numeric
 * helpers, and a failed conversion returns false and stops the parse.
 */
#include "protocol/csearchlyricshttpresponse.h"

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CSearchLyricsHttpResponse::CSearchLyricsHttpResponse(QObject* parent)
    : CXmlHttpResponse("CSearchLyricsHttpResponse", parent)
{
}

CSearchLyricsHttpResponse::~CSearchLyricsHttpResponse() = default;

bool CSearchLyricsHttpResponse::startElement(const QString& namespaceURI,
                                             const QString& localName, const QString& qName,
                                             const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    if (localName == QLatin1String("result"))
        m_current = Item();
    return true;
}

bool CSearchLyricsHttpResponse::endElement(const QString&, const QString& localName,
                                           const QString&)
{
    if (localName == QLatin1String("result")) {
        // Appended without any check, so a result lacking every child still yields a record with
        // empty texts and zero numbers.
        m_items.append(m_current);
        return true;
    }
    if (storeText(localName, {{"artist", &m_current.artist},
                              {"album", &m_current.album},
                              {"title", &m_current.title},
                              {"full_line", &m_current.full_line}}))
        return true;
    // Only songId is read with EMPTY_IS_ZERO; the two lyric identifiers get the helper's default
    // handling of empty text.
    if (localName == QLatin1String("songId"))
        return readLongLong(localName, &m_current.songId, EMPTY_IS_ZERO);
    if (localName == QLatin1String("lyricGroupId"))
        return readLongLong(localName, &m_current.lyricGroupId);
    if (localName == QLatin1String("lyricLineId"))
        return readLongLong(localName, &m_current.lyricLineId);
    if (localName == QLatin1String("weight"))
        return readTruncatedInt(localName, &m_current.weight);
    return true;
}

QT_WARNING_POP

} // namespace Orvik
