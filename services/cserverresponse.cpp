/*
 * Fills a response's body, file, stream and extra headers by moving each argument in. Setting one
 * kind of body does not clear another kind that was set before.
 */
#include "services/cserverresponse.h"

namespace Orvik {

void CServerResponse::setContent(std::string body, std::string contentType)
{
    m_body = std::move(body);
    m_contentType = std::move(contentType);
}

void CServerResponse::setFile(std::unique_ptr<CFileBody> pFile, std::string contentType)
{
    m_pFile = std::move(pFile);
    m_contentType = std::move(contentType);
}

void CServerResponse::setStream(std::string contentType, std::unique_ptr<CPacedStream> pStream)
{
    m_contentType = std::move(contentType);
    m_pStream = std::move(pStream);
}

void CServerResponse::setHeader(std::string name, std::string value)
{
    // Appended, so setting the same name twice keeps both entries.
    m_headers.emplace_back(std::move(name), std::move(value));
}

} // namespace Orvik
