#ifndef ORVIK_CXMLANSWER_H
#define ORVIK_CXMLANSWER_H

#include <QString>

#include <memory>
#include <vector>

namespace Orvik {

class CServerResponse;

// An XML answer in UTF-8 under one document element; texts and attributes are escaped by the
// writer. The answer is written into a string and encoded once at the end (several times faster
// than writing each piece through an encoding device), by a writer that its thread keeps for
// the answers it builds one after another.
class CXmlAnswer
{
public:
    explicit CXmlAnswer(const QString& documentElement);
    ~CXmlAnswer();
    CXmlAnswer(const CXmlAnswer&) = delete;
    CXmlAnswer& operator=(const CXmlAnswer&) = delete;

    void start(const QString& name);
    void end();
    void attribute(const QString& name, const QString& value);
    void attribute(const QString& name, qint64 value);
    void characters(const QString& text);
    // XML that a QXmlStreamWriter wrote beforehand (so escaped and well-formed), put in as it
    // stands, inside the element open now.
    void xml(const QString& written);
    void element(const QString& name, const QString& text);
    void element(const QString& name, qint64 number);
    void element(const QString& name, double number);
    // A real number as the answers write it.
    static QString real(double number);

    // Closes the document and makes it the response's body.
    void send(CServerResponse& response);

private:
    struct Output;

    static std::vector<std::unique_ptr<Output>>& idleOutputs();
    const QString& digits(qint64 number);

    std::unique_ptr<Output> m_pOutput;
};

} // namespace Orvik

#endif
