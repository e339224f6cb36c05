#include "tests/support/localserverclient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace Orvik::Test {

LocalServerClient::LocalServerClient()
{
    m_network.setProxy(QNetworkProxy::NoProxy);
}

LocalServerClient::Answer LocalServerClient::get(const QString& pathAndQuery,
                                                 const QByteArray& range)
{
    QNetworkRequest request(QUrl(m_server.base() + pathAndQuery, QUrl::StrictMode));
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    return getRequest(request);
}

LocalServerClient::Answer LocalServerClient::getUrl(const QUrl& url)
{
    return getRequest(QNetworkRequest(url));
}

LocalServerClient::Answer LocalServerClient::getRequest(QNetworkRequest request)
{
    request.setTransferTimeout(ANSWER_TIMEOUT_MS);
    QNetworkReply* pReply = m_network.get(request);
    QEventLoop loop;
    QObject::connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    answer.status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = pReply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.contentRange = pReply->rawHeader("Content-Range");
    answer.body = pReply->readAll();
    pReply->deleteLater();
    return answer;
}

} // namespace Orvik::Test
