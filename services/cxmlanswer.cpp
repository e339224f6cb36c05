#include "services/cxmlanswer.h"

namespace Orvik {

namespace {

// Enough significant digits for a coordinate or a rating, without the noise of a full double.
constexpr int REAL_DIGITS = 10;
constexpr int EXPECTED_CHARACTERS = 8192;

} // namespace

CXmlAnswer::CXmlAnswer(const QString& documentElement)
    : m_writer(&m_text)
{
    m_text.reserve(EXPECTED_CHARACTERS);
    m_writer.writeStartDocument(QStringLiteral("1.0"));
    start(documentElement);
}

void CXmlAnswer::start(const QString& name)
{
    m_writer.writeStartElement(name);
}

void CXmlAnswer::end()
{
    m_writer.writeEndElement();
}

void CXmlAnswer::attribute(const QString& name, const QString& value)
{
    m_writer.writeAttribute(name, value);
}

void CXmlAnswer::attribute(const QString& name, qint64 value)
{
    attribute(name, QString::number(value));
}

void CXmlAnswer::characters(const QString& text)
{
    m_writer.writeCharacters(text);
}

void CXmlAnswer::element(const QString& name, const QString& text)
{
    m_writer.writeTextElement(name, text);
}

void CXmlAnswer::element(const QString& name, qint64 number)
{
    element(name, QString::number(number));
}

void CXmlAnswer::element(const QString& name, double number)
{
    element(name, QString::number(number, 'g', REAL_DIGITS));
}

void CXmlAnswer::send(httplib::Response& response)
{
    m_writer.writeEndDocument();
    // Written into a string, the declaration names no encoding; the body is UTF-8 as XML assumes.
    const QByteArray bytes = m_text.toUtf8();
    response.set_content(bytes.constData(), size_t(bytes.size()), "text/xml; charset=utf-8");
}

} // namespace Orvik
