#include "services/cxmlanswer.h"

#include "services/cserverresponse.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace Orvik {

namespace {

// Enough significant digits for a coordinate or a rating, without the noise of a full double.
constexpr int REAL_DIGITS = 10;
constexpr int EXPECTED_CHARACTERS = 8192;
// An output whose text grew past this is not kept: every thread would otherwise hold on to the
// largest answer it ever wrote.
constexpr int MAX_KEPT_CHARACTERS = 16 * EXPECTED_CHARACTERS;
constexpr int MAX_INTEGER_CHARACTERS = std::numeric_limits<qint64>::digits10 + 2;

} // namespace

// A writer with the text it writes into, and a string for the digits of numbers. Kept from one
// answer to the next, their buffers are allocated once rather than for every answer and number.
struct CXmlAnswer::Output
{
    Output()
        : writer(&text)
    {
        text.reserve(EXPECTED_CHARACTERS);
    }

    QString text;
    QXmlStreamWriter writer;
    QString number;
};

// The outputs of this thread that no answer is using.
std::vector<std::unique_ptr<CXmlAnswer::Output>>& CXmlAnswer::idleOutputs()
{
    thread_local std::vector<std::unique_ptr<Output>> idle;
    return idle;
}

CXmlAnswer::CXmlAnswer(const QString& documentElement)
{
    std::vector<std::unique_ptr<Output>>& idle = idleOutputs();
    if (idle.empty()) {
        m_pOutput = std::make_unique<Output>();
    } else {
        m_pOutput = std::move(idle.back());
        idle.pop_back();
    }
    m_pOutput->text.resize(0);
    m_pOutput->writer.writeStartDocument(QStringLiteral("1.0"));
    start(documentElement);
}

CXmlAnswer::~CXmlAnswer()
{
    if (m_pOutput->text.capacity() > MAX_KEPT_CHARACTERS)
        return;
    // Whatever was left open is closed, so that the next answer starts at the top level.
    m_pOutput->writer.writeEndDocument();
    idleOutputs().push_back(std::move(m_pOutput));
}

void CXmlAnswer::start(const QString& name)
{
    m_pOutput->writer.writeStartElement(name);
}

void CXmlAnswer::end()
{
    m_pOutput->writer.writeEndElement();
}

void CXmlAnswer::attribute(const QString& name, const QString& value)
{
    m_pOutput->writer.writeAttribute(name, value);
}

void CXmlAnswer::attribute(const QString& name, qint64 value)
{
    attribute(name, digits(value));
}

void CXmlAnswer::characters(const QString& text)
{
    m_pOutput->writer.writeCharacters(text);
}

void CXmlAnswer::xml(const QString& written)
{
    // The writer leaves a start tag open for attributes until something follows it: characters,
    // even none, close it. The writer adds to the text at once (nothing is held back), so the
    // XML can be added behind it.
    m_pOutput->writer.writeCharacters(QString());
    m_pOutput->text += written;
}

void CXmlAnswer::element(const QString& name, const QString& text)
{
    m_pOutput->writer.writeTextElement(name, text);
}

void CXmlAnswer::element(const QString& name, qint64 number)
{
    element(name, digits(number));
}

void CXmlAnswer::element(const QString& name, double number)
{
    element(name, real(number));
}

QString CXmlAnswer::real(double number)
{
    return QString::number(number, 'g', REAL_DIGITS);
}

// The number in decimal, in the output's string for digits: valid until the next number.
const QString& CXmlAnswer::digits(qint64 number)
{
    char ascii[MAX_INTEGER_CHARACTERS];
    const char* pBegin = ascii;
    const char* pEnd = std::to_chars(ascii, ascii + MAX_INTEGER_CHARACTERS, number).ptr;
    QString& text = m_pOutput->number;
    text.resize(int(pEnd - pBegin));
    std::transform(pBegin, pEnd, text.begin(), [](char c) { return QLatin1Char(c); });
    return text;
}

void CXmlAnswer::send(CServerResponse& response)
{
    m_pOutput->writer.writeEndDocument();
    // Written into a string, the declaration names no encoding; the body is UTF-8 as XML assumes.
    const QByteArray bytes = m_pOutput->text.toUtf8();
    response.setContent(bytes.toStdString(), "text/xml; charset=utf-8");
}

} // namespace Orvik
