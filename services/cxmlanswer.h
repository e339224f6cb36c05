#ifndef ORVIK_CXMLANSWER_H
#define ORVIK_CXMLANSWER_H

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <httplib.h>

namespace Orvik {

// An XML answer in UTF-8 under one document element; texts and attributes are escaped by the
// writer.
class CXmlAnswer
{
public:
    explicit CXmlAnswer(const char* documentElement);
    CXmlAnswer(const CXmlAnswer&) = delete;
    CXmlAnswer& operator=(const CXmlAnswer&) = delete;

    void start(const char* name);
    void end();
    void attribute(const char* name, const QString& value);
    void attribute(const char* name, qint64 value);
    void characters(const QString& text);
    void element(const char* name, const QString& text);
    void element(const char* name, qint64 number);
    void element(const char* name, double number);

    // Closes the document and makes it the response's body.
    void send(httplib::Response& response);

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};

} // namespace Orvik

#endif
