/*
 * Enforces the single parse of a response and leaves reading the body to the concrete class.
 */
#include "protocol/chttpresponse.h"

namespace Orvik {

CHttpResponse::CHttpResponse(QObject* parent)
    : QObject(parent)
{
}

CHttpResponse::~CHttpResponse() = default;

bool CHttpResponse::parse(const QByteArray& data)
{
    if (m_parsed)
        return false;
    // Set before parseData runs, so even a failed parse cannot be retried on the same object.
    m_parsed = true;
    return parseData(data);
}

} // namespace Orvik
