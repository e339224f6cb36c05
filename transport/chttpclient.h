#ifndef ORVIK_CHTTPCLIENT_H
#define ORVIK_CHTTPCLIENT_H

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace Orvik {

class CHttpRequestHeader;

// One HTTP exchange on a network access manager that the pool lends with it. It announces the
// response's status once, when the header has arrived, and ends with done(), which carries the
// client's serial number so that a receiver can tell this exchange from any later one. The body
// is asked for as it is, never compressed, and taken as it arrives; one announced or grown beyond
// its bound, or sent encoded all the same, ends the exchange as Aborted.
class CHttpClient : public QObject
{
    Q_OBJECT

public:
    // How the exchange ended, in the order of the errors of Qt 4's HTTP client.
    enum Error
    {
        NoError,
        UnknownError,
        HostNotFound,
        ConnectionRefused,
        UnexpectedClose,
        InvalidResponseHeader,
        WrongContentLength,
        Aborted,
        AuthenticationRequiredError,
        ProxyAuthenticationRequiredError
    };

    // The client is a child of pManager.
    explicit CHttpClient(QNetworkAccessManager* pManager);
    ~CHttpClient() override;

    quint64 serial() const;

    // The bound of the body (at most what a QByteArray holds), for the next request.
    void setMaxBodySize(qint64 bytes);
    // The exchange ended because its body was longer than the bound.
    bool isBodyTooLarge() const;
    // The exchange ended because its body came encoded (compressed).
    bool isBodyEncoded() const;

    // One request per client. The address's fragment is never sent.
    void get(const QUrl& url);
    void post(const QUrl& url, const QByteArray& data);
    // The header's method, path and fields, in their order, to the host and port named by its
    // "Host" field (port 80 when it names none). The request line says HTTP/1.1.
    void request(const CHttpRequestHeader& header, const QByteArray& data);

    // Ends a running exchange with Aborted, and done() follows.
    void abort();

    Error error() const;
    // The body of an exchange that ended without error.
    QByteArray readAll();

signals:
    void responseHeaderReceived(int statusCode);
    void done(bool error, quint64 serial);

private:
    // Why the client ended the exchange itself.
    enum class Refusal
    {
        None,
        BodyTooLarge,
        BodyEncoded
    };

    void watch(QNetworkReply* pReply);
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void makeRoomForBody();
    bool takeBody();
    void growRoomFor(qint64 bytes);
    void refuseBody(Refusal refusal);
    void finish(Error error);
    Error errorOf(const QNetworkReply& reply) const;
    static QUrl targetOf(const CHttpRequestHeader& header);

    QNetworkAccessManager* m_pManager;
    QPointer<QNetworkReply> m_pReply;
    const quint64 m_serial;
    bool m_statusAnnounced = false;
    bool m_finished = false;
    qint64 m_maxBodySize;
    Refusal m_refusal = Refusal::None;
    Error m_error = NoError;
    QByteArray m_data;
};

} // namespace Orvik

#endif
