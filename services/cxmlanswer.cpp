#include "services/cxmlanswer.h"

namespace Orvik {

namespace {

// Enough significant digits for a coordinate or a rating, without the noise of a full double.
constexpr int REAL_DIGITS = 10;

} // namespace

CXmlAnswer::CXmlAnswer(const char* documentElement)
    : m_writer(&m_bytes)
{
    m_writer.writeStartDocument();
    start(documentElement);
}

void CXmlAnswer::start(const char* name)
{
    m_writer.writeStartElement(QLatin1String(name));
}

void CXmlAnswer::end()
{
    m_writer.writeEndElement();
}

void CXmlAnswer::attribute(const char* name, const QString& value)
{
    m_writer.writeAttribute(QLatin1String(name), value);
}

void CXmlAnswer::attribute(const char* name, qint64 value)
{
    attribute(name, QString::number(value));
}

void CXmlAnswer::characters(const QString& text)
{
    m_writer.writeCharacters(text);
}

void CXmlAnswer::element(const char* name, const QString& text)
{
    m_writer.writeTextElement(QLatin1String(name), text);
}

void CXmlAnswer::element(const char* name, qint64 number)
{
    element(name, QString::number(number));
}

void CXmlAnswer::element(const char* name, double number)
{
    element(name, QString::number(number, 'g', REAL_DIGITS));
}

void CXmlAnswer::send(httplib::Response& response)
{
    m_writer.writeEndDocument();
    response.set_content(m_bytes.constData(), size_t(m_bytes.size()), "text/xml; charset=utf-8");
}

} // namespace Orvik
