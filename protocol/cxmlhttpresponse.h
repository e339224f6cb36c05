#ifndef ORVIK_CXMLHTTPRESPONSE_H
#define ORVIK_CXMLHTTPRESPONSE_H

#include "protocol/chttpresponse.h"

#include <QString>
#include <QXmlDefaultHandler>

#include <initializer_list>

namespace Orvik {

// Qt 5.15 marks the SAX reader deprecated but still ships it; every declaration that names its
// types is wrapped like this one so that the build stays free of warnings.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// Base of every XML answer: the whole body is read at once with Qt's SAX reader, collecting the
// character data since the most recent start tag. Subclasses read their records in endElement
// (and in startElement for attributes, after calling this class's startElement first). An answer
// nested deeper than CXmlNestingGuard::MAX_DEPTH elements is refused as it reaches that depth.
class CXmlHttpResponse : public CHttpResponse, public QXmlDefaultHandler
{
public:
    // The class name starts the messages about fields that do not convert.
    explicit CXmlHttpResponse(const char* className, QObject* parent = nullptr);
    ~CXmlHttpResponse() override;

    bool fatalError(const QXmlParseException& exception) override;
    bool characters(const QString& ch) override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;

protected:
    bool parseData(const QByteArray& data) override;

    const QString& getText() const { return m_text; }

    // A text field of a record and the element that carries it.
    struct TextField
    {
        const char* element;
        QString* pField;
    };
    // Puts the collected text, as it stands, into the field of the named element; false when
    // none of the fields belongs to it.
    bool storeText(const QString& localName, std::initializer_list<TextField> fields) const;

    enum EmptyText { EMPTY_FAILS, EMPTY_IS_ZERO };

    // Read the collected text as a base-10 integer or as a real number written with "." as
    // decimal point. A text that does not convert (an empty one only under EMPTY_FAILS) logs
    // "<class>::endElement invalid <field> value: <text>" and gives false; the field is unchanged.
    bool readInt(const QString& field, int* pValue, EmptyText empty = EMPTY_FAILS) const;
    bool readLongLong(const QString& field, qint64* pValue, EmptyText empty = EMPTY_FAILS) const;
    bool readReal(const QString& field, double* pValue, EmptyText empty = EMPTY_FAILS) const;
    // A 64-bit integer text kept in 32 bits, as the services define some of their fields.
    bool readTruncatedInt(const QString& field, int* pValue, EmptyText empty = EMPTY_FAILS) const;
    void reportInvalidValue(const QString& field) const;

    // The same for an attribute (a missing one reads as empty):
    // "<class>::startElement invalid <name> attribute: <text>".
    bool readIntAttribute(const QXmlAttributes& atts, const QString& name, int* pValue,
                          EmptyText empty = EMPTY_FAILS) const;

private:
    template <class T, class Convert>
    bool readText(const QString& field, T* pValue, EmptyText empty, Convert convert) const;

    const char* m_className;
    QString m_text;
};

QT_WARNING_POP

} // namespace Orvik

#endif
