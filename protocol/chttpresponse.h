#ifndef ORVIK_CHTTPRESPONSE_H
#define ORVIK_CHTTPRESPONSE_H

#include <QByteArray>
#include <QObject>

namespace Orvik {

// The parsed answer of one web-service call. A response is parsed exactly once and then only
// read; the concrete class decides how the body is read.
class CHttpResponse : public QObject
{
public:
    explicit CHttpResponse(QObject* parent = nullptr);
    ~CHttpResponse() override;

    // Parses the body; a second call does nothing and returns false.
    bool parse(const QByteArray& data);

protected:
    virtual bool parseData(const QByteArray& data) = 0;

private:
    bool m_parsed = false;
};

} // namespace Orvik

#endif
