#ifndef ORVIK_CSERVERRESPONSE_H
#define ORVIK_CSERVERRESPONSE_H

#include "services/cfilebody.h"
#include "services/cpacedstream.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvik {

// A route's answer: a status, a body of known length (bytes, or a file read as it is sent) or an
// endless paced stream, its content type and further header fields. The connection adds the
// framing fields (length, ranges, chunks) itself.
class CServerResponse
{
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr int OK = 200;

    void setStatus(int status) { m_status = status; }
    void setContent(std::string body, std::string contentType);
    void setFile(std::unique_ptr<CFileBody> pFile, std::string contentType);
    void setStream(std::string contentType, std::unique_ptr<CPacedStream> pStream);
    void setHeader(std::string name, std::string value);

    int status() const { return m_status; }
    std::string takeBody() { return std::move(m_body); }
    // The file that stands for the body, if any.
    std::unique_ptr<CFileBody> takeFile() { return std::move(m_pFile); }
    const std::string& contentType() const { return m_contentType; }
    const Headers& headers() const { return m_headers; }
    bool isStream() const { return m_pStream != nullptr; }
    std::unique_ptr<CPacedStream> takeStream() { return std::move(m_pStream); }

private:
    int m_status = OK;
    std::string m_body;
    std::unique_ptr<CFileBody> m_pFile;
    std::string m_contentType;
    Headers m_headers;
    std::unique_ptr<CPacedStream> m_pStream;
};

} // namespace Orvik

#endif
