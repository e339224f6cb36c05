#ifndef ORVIK_CHTTPTRANSACTION_H
#define ORVIK_CHTTPTRANSACTION_H

#include "transport/chttprequestheader.h"
#include "transport/cnetconnection.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

namespace Orvik {

class CHttpClient;

// One asynchronous HTTP exchange: configured with an address (or a complete request header),
// started, and watched through stateChanged(). It borrows a client from the pool, at most ten
// being lent at once, and has the internet connection brought up before it sends. Only the
// status 200 is accepted; there is no time-out, no retry and no redirection. An exchange ends
// once: done with an error code, or cancelled. A body that grows beyond the transaction's bound
// ends the exchange as ERR_ABORTED while it is read.
class CHttpTransaction : public QObject
{
    Q_OBJECT

public:
    enum State
    {
        STATE_IDLE = 0,
        STATE_INPROGRESS = 1,
        STATE_DONE = 2,
        STATE_CANCELLED = 3
    };

    enum Error
    {
        ERR_NOERROR = 0,
        ERR_HOSTNOTFOUND = 1,
        ERR_CONNECTIONREFUSED = 2,
        ERR_UNEXPECTEDCLOSE = 3,
        ERR_INVALIDRESPONSEHEADER = 4,
        ERR_WRONGCONTENTLENGTH = 5,
        ERR_ABORTED = 6,  // also every status but 200
        ERR_PROXYAUTHENTICATIONREQUIRED = 7,
        ERR_AUTHENTICATIONREQUIRED = 8,
        ERR_PROCESSRESPONSE = 9,  // the body arrived but processResponse() refused it
        ERR_UNKNOWN = 10
    };

    // What the set... operations and start() return.
    enum Result
    {
        RESULT_OK = 0,
        RESULT_INPROGRESS = 1,
        RESULT_INVALID = 2
    };

    // Enough for any picture that the program shows.
    static constexpr qint64 DEFAULT_MAX_BODY_SIZE = 8 * 1024 * 1024;

    explicit CHttpTransaction(QObject* parent = nullptr);
    // Hands back a borrowed client and stops every wait; nobody is told.
    ~CHttpTransaction() override;

    // A valid http or https address: the only kind that setUrl() accepts.
    static bool isWebAddress(const QUrl& url);
    int setUrl(const QUrl& url);
    // An already encoded address.
    int setUrl(const QString& url);
    // A body makes the request a POST.
    int setPostData(const QByteArray& data);
    // A valid header is sent instead of the address.
    int setRequestHeader(const CHttpRequestHeader& header);
    // The longest body accepted, from the next start on.
    void setMaxBodySize(qint64 bytes);

    int start();
    void cancel();
    // Forgets address and body (the header stays) and returns to STATE_IDLE.
    void clear();

    int getState() const;
    int getError() const;
    const QByteArray& getData() const;

signals:
    void stateChanged();

protected:
    virtual bool isStatusCodeAccepted(int code);
    virtual bool processResponse(const QByteArray& data);

    void reset(int state);
    void setState(int state);
    void send();
    void acquireHttp();
    void releaseHttp();

private slots:
    void onHttpSlotReady();
    void onHttpPoolDestroy();
    void onHeaderReceived(int statusCode);
    void onHttpDone(bool error, quint64 serial);
    void onConnectionRequestComplete();

private:
    bool isInProgress() const;
    bool isWaitingForSlot() const;
    void waitForSlot();
    void stopWaitingForSlot();
    void issueRequest();

    int m_state = STATE_IDLE;
    QUrl m_url;
    QByteArray m_postData;
    int m_error = ERR_NOERROR;
    int m_statusCode = -1;
    QByteArray m_responseData;
    CHttpClient* m_pHttp = nullptr;
    CNetConnection m_netConnection;
    CHttpRequestHeader m_requestHeader;
    qint64 m_maxBodySize = DEFAULT_MAX_BODY_SIZE;
    // Counts the resets, so that start() sees a receiver of its own announcement cancel or
    // restart the exchange.
    quint64 m_resetCount = 0;
};

} // namespace Orvik

#endif
