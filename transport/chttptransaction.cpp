/*
 * Runs one HTTP exchange at a time. start() resets the state to in progress and send() borrows a
 * pool client, waiting on m_netConnection when it asks, then issues a header-driven request, a
 * POST or a GET. With every slot lent, it listens for the pool's onSlotReady and tries send()
 * again. The client's queued done is matched by serial number, its error is mapped, the body goes
 * through processResponse, the client goes back and the state becomes done.
 */
#include "transport/chttptransaction.h"

#include "transport/chttpclient.h"
#include "transport/chttppool.h"

#include <utility>

namespace Orvik {

namespace {

// Any other status is logged and aborts the client in onHeaderReceived.
const int ACCEPTED_STATUS = 200;
const int NO_STATUS = -1;

// The two authentication errors swap places between the client's order and ours.
int errorOf(CHttpClient::Error error)
{
    switch (error) {
    case CHttpClient::NoError:
        return CHttpTransaction::ERR_NOERROR;
    case CHttpClient::HostNotFound:
        return CHttpTransaction::ERR_HOSTNOTFOUND;
    case CHttpClient::ConnectionRefused:
        return CHttpTransaction::ERR_CONNECTIONREFUSED;
    case CHttpClient::UnexpectedClose:
        return CHttpTransaction::ERR_UNEXPECTEDCLOSE;
    case CHttpClient::InvalidResponseHeader:
        return CHttpTransaction::ERR_INVALIDRESPONSEHEADER;
    case CHttpClient::WrongContentLength:
        return CHttpTransaction::ERR_WRONGCONTENTLENGTH;
    case CHttpClient::Aborted:
        return CHttpTransaction::ERR_ABORTED;
    case CHttpClient::ProxyAuthenticationRequiredError:
        return CHttpTransaction::ERR_PROXYAUTHENTICATIONREQUIRED;
    case CHttpClient::AuthenticationRequiredError:
        return CHttpTransaction::ERR_AUTHENTICATIONREQUIRED;
    default:
        return CHttpTransaction::ERR_UNKNOWN;
    }
}

} // namespace

CHttpTransaction::CHttpTransaction(QObject* parent)
    : QObject(parent)
    , m_netConnection(this)
{
    // Cancelling as the pool goes hands any held client back while the pool still exists.
    connect(CHttpPool::getInstance(), &CSingletonPrivate::beforeDestroy, this,
            &CHttpTransaction::onHttpPoolDestroy);
    connect(&m_netConnection, &CNetConnection::onRequestComplete, this,
            &CHttpTransaction::onConnectionRequestComplete);
}

CHttpTransaction::~CHttpTransaction()
{
    // Cutting stateChanged first keeps the last reset from announcing a state to receivers during
    // destruction.
    disconnect(this, &CHttpTransaction::stateChanged, nullptr, nullptr);
    reset(STATE_IDLE);
}

bool CHttpTransaction::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int CHttpTransaction::setUrl(const QUrl& url)
{
    if (isInProgress())
        return RESULT_INPROGRESS;
    // Other schemes would reach files and other services that the network manager also opens.
    if (!isWebAddress(url))
        return RESULT_INVALID;
    m_url = url;
    return RESULT_OK;
}

int CHttpTransaction::setUrl(const QString& url)
{
    return setUrl(QUrl::fromEncoded(url.toUtf8()));
}

int CHttpTransaction::setPostData(const QByteArray& data)
{
    if (isInProgress())
        return RESULT_INPROGRESS;
    m_postData = data;
    return RESULT_OK;
}

int CHttpTransaction::setRequestHeader(const CHttpRequestHeader& header)
{
    if (isInProgress())
        return RESULT_INPROGRESS;
    m_requestHeader = header;
    return RESULT_OK;
}

void CHttpTransaction::setMaxBodySize(qint64 bytes)
{
    m_maxBodySize = bytes;
}

int CHttpTransaction::start()
{
    if (isInProgress())
        return RESULT_INPROGRESS;
    // Either target is enough; issueRequest prefers a valid header over the URL.
    if (!m_url.isValid() && !m_requestHeader.isValid())
        return RESULT_INVALID;
    // With the count at 5, reset makes it 6; a stateChanged receiver calling cancel or start
    // raises it to 7 or more, and this send is skipped.
    const quint64 resetCount = m_resetCount;
    reset(STATE_INPROGRESS);
    // A receiver of the announcement may have cancelled or restarted the exchange already.
    if (m_resetCount == resetCount + 1)
        send();
    return RESULT_OK;
}

void CHttpTransaction::cancel()
{
    if (isInProgress())
        reset(STATE_CANCELLED);
}

void CHttpTransaction::clear()
{
    m_url.clear();
    m_postData.clear();
    cancel();
    reset(STATE_IDLE);
}

int CHttpTransaction::getState() const
{
    return m_state;
}

int CHttpTransaction::getError() const
{
    return m_error;
}

const QByteArray& CHttpTransaction::getData() const
{
    return m_responseData;
}

bool CHttpTransaction::isStatusCodeAccepted(int code)
{
    return code == ACCEPTED_STATUS;
}

bool CHttpTransaction::processResponse(const QByteArray&)
{
    return true;
}

void CHttpTransaction::reset(int state)
{
    // The count lets start() notice a reset made from inside a stateChanged receiver.
    ++m_resetCount;
    releaseHttp();
    stopWaitingForSlot();
    m_netConnection.cancel();
    m_statusCode = NO_STATUS;
    m_error = ERR_NOERROR;
    m_responseData.clear();
    setState(state);
}

void CHttpTransaction::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

// Runs from start() and again after every wait; each pass borrows a fresh client.
void CHttpTransaction::send()
{
    acquireHttp();
    if (!m_pHttp) {
        waitForSlot();
        return;
    }
    bool wait = false;
    // On a wait, the client stays held until onConnectionRequestComplete runs send() again.
    m_netConnection.request(&wait);
    if (!wait)
        issueRequest();
}

void CHttpTransaction::acquireHttp()
{
    releaseHttp();
    m_pHttp = CHttpPool::getInstance()->getHttp();
    if (!m_pHttp)
        return;
    connect(m_pHttp, &CHttpClient::responseHeaderReceived, this,
            &CHttpTransaction::onHeaderReceived);
    // Completions arrive queued; onHttpDone's serial check drops those of clients handed back
    // since.
    connect(m_pHttp, &CHttpClient::done, this, &CHttpTransaction::onHttpDone,
            Qt::QueuedConnection);
}

void CHttpTransaction::releaseHttp()
{
    if (!m_pHttp)
        return;
    CHttpClient* pHttp = std::exchange(m_pHttp, nullptr);
    // Disconnecting before abort() keeps the done() that abort emits from reaching this
    // transaction.
    disconnect(pHttp, nullptr, this, nullptr);
    pHttp->abort();
    CHttpPool::getInstance()->releaseHttp(pHttp);
}

void CHttpTransaction::onHttpSlotReady()
{
    // Several releases may wake a transaction that has found a slot meanwhile.
    if (!isWaitingForSlot())
        return;
    stopWaitingForSlot();
    send();
}

void CHttpTransaction::onHttpPoolDestroy()
{
    cancel();
}

void CHttpTransaction::onHeaderReceived(int statusCode)
{
    m_statusCode = statusCode;
    if (isStatusCodeAccepted(statusCode))
        return;
    // Aborting makes done() follow with Aborted, so getError gives ERR_ABORTED while m_statusCode
    // keeps the refused status.
    qCritical("CHttpTransaction::onHeaderReceived code: %d", statusCode);
    if (m_pHttp)
        m_pHttp->abort();
}

void CHttpTransaction::onHttpDone(bool, quint64 serial)
{
    // The completion of a client handed back since is no news of the current exchange.
    if (!m_pHttp || serial != m_pHttp->serial())
        return;
    // A body refusal also ends as Aborted; the two checks below only log which refusal it was.
    m_error = errorOf(m_pHttp->error());
    if (m_pHttp->isBodyTooLarge())
        qCritical("CHttpTransaction::onHttpDone answer refused: its body is longer than %lld bytes",
                  m_maxBodySize);
    if (m_pHttp->isBodyEncoded())
        qCritical("CHttpTransaction::onHttpDone answer refused: its body is encoded, and no "
                  "encoding was asked for");
    if (m_error == ERR_NOERROR) {
        // readAll moves the body out of the client, leaving it empty.
        m_responseData = m_pHttp->readAll();
        if (!processResponse(m_responseData))
            m_error = ERR_PROCESSRESPONSE;
    }
    releaseHttp();
    setState(STATE_DONE);
}

void CHttpTransaction::onConnectionRequestComplete()
{
    send();
}

bool CHttpTransaction::isInProgress() const
{
    return m_state == STATE_INPROGRESS;
}

// Waiting for the network and exchanging both hold a client.
bool CHttpTransaction::isWaitingForSlot() const
{
    return isInProgress() && !m_pHttp;
}

void CHttpTransaction::waitForSlot()
{
    // Queued, so the retry runs after releaseHttp has returned and the slot is empty again.
    connect(CHttpPool::getInstance(), &CHttpPool::onSlotReady, this,
            &CHttpTransaction::onHttpSlotReady, Qt::QueuedConnection);
}

void CHttpTransaction::stopWaitingForSlot()
{
    disconnect(CHttpPool::getInstance(), &CHttpPool::onSlotReady, this,
               &CHttpTransaction::onHttpSlotReady);
}

void CHttpTransaction::issueRequest()
{
    // Each loan makes a new client, so the bound is set on every pass before the request goes out.
    m_pHttp->setMaxBodySize(m_maxBodySize);
    // A valid header wins; otherwise empty post data means a GET, anything else a form POST.
    if (m_requestHeader.isValid())
        m_pHttp->request(m_requestHeader, m_postData);
    else if (m_postData.isEmpty())
        m_pHttp->get(m_url);
    else
        m_pHttp->post(m_url, m_postData);
}

} // namespace Orvik
