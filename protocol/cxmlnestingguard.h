#ifndef ORVIK_CXMLNESTINGGUARD_H
#define ORVIK_CXMLNESTINGGUARD_H

#include <QXmlContentHandler>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// Stands between the SAX reader and an answer's handler, passing every callback on, and stops the
// document at an element nested deeper than MAX_DEPTH. The reader descends one level of its own
// call stack per open element, so an answer nested tens of thousands deep would exhaust the stack
// before it ever reached its end; the service's answers nest a few levels.
class CXmlNestingGuard : public QXmlContentHandler
{
public:
    static constexpr int MAX_DEPTH = 32;

    // The class name starts the message about an answer nested too deep.
    CXmlNestingGuard(QXmlContentHandler* pHandler, const char* className);

    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

    void setDocumentLocator(QXmlLocator* pLocator) override;
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;
    bool endPrefixMapping(const QString& prefix) override;
    bool characters(const QString& ch) override;
    bool ignorableWhitespace(const QString& ch) override;
    bool processingInstruction(const QString& target, const QString& data) override;
    bool skippedEntity(const QString& name) override;
    QString errorString() const override;

private:
    QXmlContentHandler* m_pHandler;
    const char* m_className;
    int m_depth = 0;
};

QT_WARNING_POP

} // namespace Orvik

#endif
