#include "transport/chttpclient.h"

#include "transport/chttprequestheader.h"
#include "transport/chttptransaction.h"
#include "transport/cnetworkbody.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace Orvik {

namespace {

const char FORM_CONTENT_TYPE[] = "application/x-www-form-urlencoded";
const char HTTP_PREFIX[] = "http://";
const QString HOST_FIELD = QStringLiteral("Host");

quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

// A request header that names its own encodings keeps them.
QNetworkRequest& askedAsItIs(QNetworkRequest& request)
{
    if (!CNetworkBody::namesEncodings(request))
        CNetworkBody::askAsItIs(request);
    return request;
}

} // namespace

CHttpClient::CHttpClient(QNetworkAccessManager* pManager)
    : QObject(pManager)
    , m_pManager(pManager)
    , m_serial(nextSerial())
    , m_maxBodySize(CHttpTransaction::DEFAULT_MAX_BODY_SIZE)
{
}

CHttpClient::~CHttpClient()
{
    if (m_pReply)
        m_pReply->deleteLater();
}

quint64 CHttpClient::serial() const
{
    return m_serial;
}

void CHttpClient::setMaxBodySize(qint64 bytes)
{
    m_maxBodySize = bytes;
}

bool CHttpClient::isBodyTooLarge() const
{
    return m_refusal == Refusal::BodyTooLarge;
}

bool CHttpClient::isBodyEncoded() const
{
    return m_refusal == Refusal::BodyEncoded;
}

void CHttpClient::get(const QUrl& url)
{
    QNetworkRequest request(url.adjusted(QUrl::RemoveFragment));
    watch(m_pManager->get(askedAsItIs(request)));
}

void CHttpClient::post(const QUrl& url, const QByteArray& data)
{
    QNetworkRequest request(url.adjusted(QUrl::RemoveFragment));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(FORM_CONTENT_TYPE));
    watch(m_pManager->post(askedAsItIs(request), data));
}

// The header's own fields come first, in their order.
void CHttpClient::request(const CHttpRequestHeader& header, const QByteArray& data)
{
    QNetworkRequest request(targetOf(header));
    for (const CHttpRequestHeader::Field& field : header.values())
        request.setRawHeader(field.first.toLatin1(), field.second.toLatin1());
    watch(m_pManager->sendCustomRequest(askedAsItIs(request), header.method().toLatin1(), data));
}

void CHttpClient::abort()
{
    if (m_pReply && !m_finished)
        finish(Aborted);
}

CHttpClient::Error CHttpClient::error() const
{
    return m_error;
}

QByteArray CHttpClient::readAll()
{
    return std::exchange(m_data, QByteArray());
}

void CHttpClient::watch(QNetworkReply* pReply)
{
    m_pReply = pReply;
    CNetworkBody::readInPieces(*pReply);
    connect(pReply, &QNetworkReply::metaDataChanged, this, &CHttpClient::onMetaDataChanged);
    connect(pReply, &QNetworkReply::readyRead, this, &CHttpClient::onReadyRead);
    connect(pReply, &QNetworkReply::finished, this, &CHttpClient::onFinished);
}

void CHttpClient::onMetaDataChanged()
{
    const QVariant status = m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_statusAnnounced || !status.isValid())
        return;
    m_statusAnnounced = true;
    emit responseHeaderReceived(status.toInt());
    if (m_finished)
        return;
    if (CNetworkBody::isEncoded(*m_pReply))
        refuseBody(Refusal::BodyEncoded);
    else
        makeRoomForBody();
}

// The body's room is taken at once, so that growing it never holds it twice: a length announced
// beyond the bound ends the exchange before any of it is read. A negative length announces
// nothing; the body is read as it comes.
void CHttpClient::makeRoomForBody()
{
    const QVariant announced = m_pReply->header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return;
    const qlonglong length = announced.toLongLong();
    if (length > m_maxBodySize)
        refuseBody(Refusal::BodyTooLarge);
    else if (length > 0)
        m_data.reserve(int(length));
}

void CHttpClient::onReadyRead()
{
    takeBody();
}

// A failed reply ends as its failure, whatever came of its body.
void CHttpClient::onFinished()
{
    const Error error = errorOf(*m_pReply);
    if (error != NoError) {
        m_data = QByteArray();
        finish(error);
    } else if (takeBody()) {
        finish(NoError);
    }
}

// Beyond the bound the exchange ends at once and what was read is let go.
bool CHttpClient::takeBody()
{
    const qint64 available = m_pReply->bytesAvailable();
    if (available > m_maxBodySize - m_data.size()) {
        refuseBody(Refusal::BodyTooLarge);
        return false;
    }
    growRoomFor(available);
    m_data += m_pReply->readAll();
    return true;
}

// A body of no announced length that spans reads: its room doubles as it fills, never beyond
// the bound. (The first read is kept as it came.)
void CHttpClient::growRoomFor(qint64 bytes)
{
    const qint64 needed = m_data.size() + bytes;
    if (m_data.isEmpty() || needed <= m_data.capacity())
        return;
    m_data.reserve(int(qMin(m_maxBodySize, qMax(needed, 2 * qint64(m_data.capacity())))));
}

void CHttpClient::refuseBody(Refusal refusal)
{
    m_refusal = refusal;
    m_data = QByteArray();
    finish(Aborted);
}

// The reply may be inside one of its own signals: it is let go on a later pass, which also stops
// a transfer still running.
void CHttpClient::finish(Error error)
{
    m_finished = true;
    m_error = error;
    disconnect(m_pReply, nullptr, this, nullptr);
    m_pReply->deleteLater();
    m_pReply = nullptr;
    emit done(error != NoError, m_serial);
}

CHttpClient::Error CHttpClient::errorOf(const QNetworkReply& reply) const
{
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return NoError;
    case QNetworkReply::HostNotFoundError:
        return HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
        // Closed before the announced length was reached: a short body.
        return m_statusAnnounced && reply.header(QNetworkRequest::ContentLengthHeader).isValid()
            ? WrongContentLength
            : UnexpectedClose;
    case QNetworkReply::ProtocolFailure:
        return InvalidResponseHeader;
    case QNetworkReply::OperationCanceledError:
        return Aborted;
    case QNetworkReply::AuthenticationRequiredError:
        return AuthenticationRequiredError;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return ProxyAuthenticationRequiredError;
    default:
        return UnknownError;
    }
}

QUrl CHttpClient::targetOf(const CHttpRequestHeader& header)
{
    return QUrl::fromEncoded(HTTP_PREFIX + header.value(HOST_FIELD).toUtf8()
                             + header.path().toUtf8());
}

} // namespace Orvik
