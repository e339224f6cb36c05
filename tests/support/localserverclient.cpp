/*
 * Sends HTTP GET requests to the local server and blocks in an event loop until each reply
 * finishes or a timer aborts it. get() builds the address from the server's base and adds header
 * fields, getUrl() takes any address, and both end in getRequest(), which fills an Answer from the
 * reply's status, content type, Content-Range and body.
 */
#include "tests/support/localserverclient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace Orvik::Test {

LocalServerClient::LocalServerClient()
{
    m_network.setProxy(QNetworkProxy::NoProxy);
}

LocalServerClient::Answer LocalServerClient::get(const QString& pathAndQuery,
                                                 const Fields& fields)
{
    // StrictMode makes a malformed path give an invalid address rather than one silently
    // corrected.
    QNetworkRequest request(QUrl(m_server.base() + pathAndQuery, QUrl::StrictMode));
    for (const auto& [name, value] : fields)
        request.setRawHeader(name, value);
    return getRequest(request);
}

LocalServerClient::Answer LocalServerClient::getUrl(const QUrl& url)
{
    return getRequest(QNetworkRequest(url));
}

LocalServerClient::Answer LocalServerClient::getRequest(QNetworkRequest request)
{
    QNetworkReply* pReply = m_network.get(request);
    QTimer deadline;
    deadline.setSingleShot(true);
    // When the deadline fires, abort() ends the reply, which emits finished and so also quits the
    // loop below.
    QObject::connect(&deadline, &QTimer::timeout, pReply, &QNetworkReply::abort);
    deadline.start(ANSWER_TIMEOUT_MS);
    QEventLoop loop;
    QObject::connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    // An answer that never ends (a server that takes a file for a stream, say) has no status,
    // whatever its head said, so that the test fails.
    if (!deadline.isActive()) {
        qWarning("no whole answer within %d ms: %s", ANSWER_TIMEOUT_MS,
                 qPrintable(pReply->url().toString()));
        pReply->deleteLater();
        // The default Answer, with status 0 and empty fields.
        return answer;
    }
    answer.status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = pReply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.contentRange = pReply->rawHeader("Content-Range");
    answer.body = pReply->readAll();
    pReply->deleteLater();
    return answer;
}

} // namespace Orvik::Test
