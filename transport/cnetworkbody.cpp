#include "transport/cnetworkbody.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Orvik {

namespace {

const char ACCEPT_ENCODING_FIELD[] = "Accept-Encoding";
const char CONTENT_ENCODING_FIELD[] = "Content-Encoding";
const char IDENTITY[] = "identity";

} // namespace

void CNetworkBody::askAsItIs(QNetworkRequest& request)
{
    request.setRawHeader(ACCEPT_ENCODING_FIELD, IDENTITY);
}

bool CNetworkBody::namesEncodings(const QNetworkRequest& request)
{
    return request.hasRawHeader(ACCEPT_ENCODING_FIELD);
}

// Qt leaves an answer that it did not ask to be encoded as it came.
bool CNetworkBody::isEncoded(const QNetworkReply& reply)
{
    const QByteArray encoding = reply.rawHeader(CONTENT_ENCODING_FIELD).trimmed().toLower();
    return !encoding.isEmpty() && encoding != IDENTITY;
}

void CNetworkBody::readInPieces(QNetworkReply& reply)
{
    reply.setReadBufferSize(READ_BUFFER_SIZE);
}

} // namespace Orvik
