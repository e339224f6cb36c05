/*
 * Reads a lyric answer: a line's timing comes from its start tag and its text from its end tag,
 * and non-empty trimmed lines collect in answer order. The song's other fields go through the
 * shared read helpers, and any failed conversion returns false, which stops the parse.
 */
#include "protocol/cgetlyrichttpresponse.h"

#include <utility>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CGetLyricHttpResponse::CGetLyricHttpResponse(QObject* parent)
    : CXmlHttpResponse("CGetLyricHttpResponse", parent)
{
}

CGetLyricHttpResponse::~CGetLyricHttpResponse() = default;

bool CGetLyricHttpResponse::startElement(const QString& namespaceURI, const QString& localName,
                                         const QString& qName, const QXmlAttributes& atts)
{
    if (!CXmlHttpResponse::startElement(namespaceURI, localName, qName, atts))
        return false;
    // With several lyric elements, the lines of the last one count.
    if (localName == QLatin1String("lyric"))
        m_items.clear();
    if (localName != QLatin1String("line"))
        return true;
    m_current = Item();
    // With EMPTY_IS_ZERO an empty timing reads as 0; a value the helper cannot convert fails the
    // whole answer.
    return readIntAttribute(atts, QStringLiteral("timing"), &m_current.timing, EMPTY_IS_ZERO);
}

bool CGetLyricHttpResponse::endElement(const QString&, const QString& localName, const QString&)
{
    if (localName == QLatin1String("line")) {
        appendLine();
        return true;
    }
    // Only when storeText returns false are the numeric and date elements tried.
    if (storeText(localName, {{"title", &m_title},
                              {"album", &m_album},
                              {"artist", &m_artist},
                              {"genre", &m_genre},
                              {"comment", &m_comment},
                              {"userId", &m_userId},
                              {"language", &m_language}}))
        return true;
    if (int* pNumber = intField(localName))
        return readInt(localName, pNumber, EMPTY_IS_ZERO);
    if (localName == QLatin1String("groupId"))
        return readLongLong(localName, &m_groupId, EMPTY_IS_ZERO);
    if (localName == QLatin1String("lastUpdate"))
        return readLastUpdate();
    return true;
}

void CGetLyricHttpResponse::appendLine()
{
    // Trimming makes whitespace-only lines empty so they are dropped; " Hello " is stored as
    // "Hello".
    m_current.text = getText().trimmed();
    if (!m_current.text.isEmpty())
        m_items.append(m_current);
}

int* CGetLyricHttpResponse::intField(const QString& localName)
{
    // Rebuilt on each call; a name outside the table gives null, so endElement falls through to
    // the remaining cases.
    const std::pair<const char*, int*> fields[] = {{"year", &m_year},
                                                   {"version", &m_version},
                                                   {"lyricsLocked", &m_lyricsLocked},
                                                   {"lyricsBlocked", &m_lyricsBlocked}};
    for (const auto& [element, pField] : fields) {
        if (localName == QLatin1String(element))
            return pField;
    }
    return nullptr;
}

bool CGetLyricHttpResponse::readLastUpdate()
{
    // An empty lastUpdate is no error and leaves a null date-time.
    if (getText().isEmpty()) {
        m_lastUpdate = QDateTime();
        return true;
    }
    // Text that does not follow this exact pattern, such as a date alone, gives an invalid
    // date-time and fails the answer.
    m_lastUpdate = QDateTime::fromString(getText(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (m_lastUpdate.isValid())
        return true;
    reportInvalidValue(QStringLiteral("lastUpdate"));
    return false;
}

QT_WARNING_POP

} // namespace Orvik
