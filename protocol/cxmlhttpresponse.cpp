/*
 * Implements the XML parsing shared by the service answers. parseData runs Qt's SAX reader over
 * the body with a nesting guard as content handler. Start tags clear the collected text, character
 * data accumulates, and subclasses convert that text through the read helpers. A conversion
 * failure is logged with the class name and returns false, which stops the reader.
 */
#include "protocol/cxmlhttpresponse.h"

#include "protocol/cxmlnestingguard.h"

#include <QDebug>
#include <QLocale>

#include <optional>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

namespace {

// Calls the given QString member in base 10 and gives nullopt when it reports failure, which
// covers empty text and overflow: "2147483648" fails as int but converts as qlonglong.
template <class T, T (QString::*convert)(bool*, int) const>
std::optional<T> toInteger(const QString& text)
{
    bool ok = false;
    const T value = (text.*convert)(&ok, 10);
    return ok ? std::optional<T>(value) : std::nullopt;
}

constexpr auto toInt = toInteger<int, &QString::toInt>;
constexpr auto toLongLong = toInteger<qlonglong, &QString::toLongLong>;

// The services write "." as decimal point; the text is read in the system locale with its own
// decimal point put in place, then in C.
std::optional<double> toReal(QString text)
{
    const QLocale system = QLocale::system();
    // With a comma decimal point, "3.5" becomes "3,5" and reads as 3.5; the C fallback reads the
    // same replaced text.
    text.replace(QLatin1Char('.'), system.decimalPoint());
    bool ok = false;
    double value = system.toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

template <class T, class Convert>
bool convertText(const QString& text, T* pValue, bool emptyIsZero, Convert convert)
{
    // Converts first, and sets 0 only when an empty text fails to convert under emptyIsZero. So ""
    // gives 0 under EMPTY_IS_ZERO and false otherwise, and "x" gives false either way. On false
    // the value is untouched.
    if (const std::optional<T> value = convert(text)) {
        *pValue = *value;
        return true;
    }
    if (!emptyIsZero || !text.isEmpty())
        return false;
    *pValue = 0;
    return true;
}

} // namespace

// Only the pointer is kept, so the name must outlive the object; the shown subclasses pass string
// literals.
CXmlHttpResponse::CXmlHttpResponse(const char* className, QObject* parent)
    : CHttpResponse(parent)
    , m_className(className)
{
}

CXmlHttpResponse::~CXmlHttpResponse() = default;

bool CXmlHttpResponse::parseData(const QByteArray& data)
{
    QXmlInputSource source;
    source.setData(data);
    // The guard receives the content events in place of this object and lives only for this parse;
    // parse errors still come straight here.
    CXmlNestingGuard guard(this, m_className);
    QXmlSimpleReader reader;
    reader.setContentHandler(&guard);
    reader.setErrorHandler(this);
    return reader.parse(source);
}

bool CXmlHttpResponse::fatalError(const QXmlParseException& exception)
{
    qCritical().noquote().nospace() << "CXmlHttpResponse::fatalError: " << exception.message();
    return true;
}

bool CXmlHttpResponse::characters(const QString& ch)
{
    // Character data can arrive in pieces, hence the append. As only start tags clear it, for
    // <a>x<b>y</b>z</a> the text at the end of a is "yz".
    m_text += ch;
    return true;
}

bool CXmlHttpResponse::startElement(const QString&, const QString&, const QString&,
                                    const QXmlAttributes&)
{
    m_text.clear();
    return true;
}

bool CXmlHttpResponse::storeText(const QString& localName,
                                 std::initializer_list<TextField> fields) const
{
    for (const TextField& field : fields) {
        // The first field whose element matches wins.
        if (localName == QLatin1String(field.element)) {
            *field.pField = m_text;
            return true;
        }
    }
    return false;
}

template <class T, class Convert>
bool CXmlHttpResponse::readText(const QString& field, T* pValue, EmptyText empty,
                                Convert convert) const
{
    if (convertText(m_text, pValue, empty == EMPTY_IS_ZERO, convert))
        return true;
    reportInvalidValue(field);
    return false;
}

bool CXmlHttpResponse::readInt(const QString& field, int* pValue, EmptyText empty) const
{
    return readText(field, pValue, empty, toInt);
}

bool CXmlHttpResponse::readLongLong(const QString& field, qint64* pValue, EmptyText empty) const
{
    return readText(field, pValue, empty, toLongLong);
}

bool CXmlHttpResponse::readReal(const QString& field, double* pValue, EmptyText empty) const
{
    return readText(field, pValue, empty, toReal);
}

bool CXmlHttpResponse::readTruncatedInt(const QString& field, int* pValue, EmptyText empty) const
{
    qint64 value = 0;
    // A text above the int range still passes here before being narrowed.
    if (!readLongLong(field, &value, empty))
        return false;
    *pValue = static_cast<int>(value);
    return true;
}

void CXmlHttpResponse::reportInvalidValue(const QString& field) const
{
    qCritical().noquote().nospace() << m_className << "::endElement invalid " << field
                                    << " value: " << m_text;
}

bool CXmlHttpResponse::readIntAttribute(const QXmlAttributes& atts, const QString& name,
                                        int* pValue, EmptyText empty) const
{
    const QString text = atts.value(name);
    if (convertText(text, pValue, empty == EMPTY_IS_ZERO, toInt))
        return true;
    qCritical().noquote().nospace() << m_className << "::startElement invalid " << name
                                    << " attribute: " << text;
    return false;
}

QT_WARNING_POP

} // namespace Orvik
