#ifndef ORVIK_TEST_LOCALSERVERCLIENT_H
#define ORVIK_TEST_LOCALSERVERCLIENT_H

#include "tests/support/localserver.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

namespace Orvik::Test {

// The base of a test of the local services program: the program, which the test starts, and a
// network access manager without proxy that asks it over HTTP, each whole answer within a
// generous bound.
class LocalServerClient
{
public:
    struct Answer
    {
        // 0 when no whole answer came.
        int status = 0;
        QByteArray contentType;
        QByteArray contentRange;
        QByteArray body;
    };

    // A generous bound for whole answers that come at once, or after a few seconds.
    static constexpr int ANSWER_TIMEOUT_MS = 20000;

    // Parses the body with the response class and gives the number of records it read, or -1
    // when the answer did not parse.
    template <class Response>
    static int recordCount(const QByteArray& body)
    {
        Response response;
        return response.parse(body) ? response.getItems().size() : -1;
    }

protected:
    LocalServerClient();

    // Header fields of a request: names and values.
    using Fields = QList<QPair<QByteArray, QByteArray>>;

    // The path and query are taken as already encoded; the fields go into the request's head.
    Answer get(const QString& pathAndQuery, const Fields& fields = {});
    Answer getUrl(const QUrl& url);

    LocalServer m_server;
    QNetworkAccessManager m_network;

private:
    Answer getRequest(QNetworkRequest request);
};

} // namespace Orvik::Test

#endif
