/*
 * Wraps another SAX content handler and passes every callback straight to it; only startElement
 * and endElement also keep a count of how many elements are open. Each start raises the count and
 * each end lowers it. The first element refused is the 33rd nested one, since 32 is not above
 * MAX_DEPTH. A refusal returns false to the reader, which stops parsing, and the wrapped handler
 * never sees the refused element.
 */
#include "protocol/cxmlnestingguard.h"

#include <QDebug>

namespace Orvik {

// The QXml content-handler API is deprecated in Qt, so its warnings are silenced until the
// matching pop at the end of the file.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

CXmlNestingGuard::CXmlNestingGuard(QXmlContentHandler* pHandler, const char* className)
    : m_pHandler(pHandler)
    , m_className(className)
{
}

bool CXmlNestingGuard::startElement(const QString& namespaceURI, const QString& localName,
                                    const QString& qName, const QXmlAttributes& atts)
{
    if (++m_depth > MAX_DEPTH) {
        qCritical().noquote().nospace() << m_className << "::startElement answer nested deeper than "
                                        << MAX_DEPTH << " elements";
        // False is the reader's signal to abort, and the message above goes only to the log.
        return false;
    }
    return m_pHandler->startElement(namespaceURI, localName, qName, atts);
}

bool CXmlNestingGuard::endElement(const QString& namespaceURI, const QString& localName,
                                  const QString& qName)
{
    // The count is lowered before forwarding, so it stays the number of open elements whatever the
    // wrapped handler returns.
    --m_depth;
    return m_pHandler->endElement(namespaceURI, localName, qName);
}

void CXmlNestingGuard::setDocumentLocator(QXmlLocator* pLocator)
{
    m_pHandler->setDocumentLocator(pLocator);
}

bool CXmlNestingGuard::startDocument()
{
    return m_pHandler->startDocument();
}

bool CXmlNestingGuard::endDocument()
{
    return m_pHandler->endDocument();
}

bool CXmlNestingGuard::startPrefixMapping(const QString& prefix, const QString& uri)
{
    return m_pHandler->startPrefixMapping(prefix, uri);
}

bool CXmlNestingGuard::endPrefixMapping(const QString& prefix)
{
    return m_pHandler->endPrefixMapping(prefix);
}

bool CXmlNestingGuard::characters(const QString& ch)
{
    return m_pHandler->characters(ch);
}

bool CXmlNestingGuard::ignorableWhitespace(const QString& ch)
{
    return m_pHandler->ignorableWhitespace(ch);
}

bool CXmlNestingGuard::processingInstruction(const QString& target, const QString& data)
{
    return m_pHandler->processingInstruction(target, data);
}

bool CXmlNestingGuard::skippedEntity(const QString& name)
{
    return m_pHandler->skippedEntity(name);
}

// The reader reports a refusal with this text; the answer's own handler gives it.
QString CXmlNestingGuard::errorString() const
{
    return m_pHandler->errorString();
}

QT_WARNING_POP

} // namespace Orvik
