#include "ui/cwebreply.h"

#include "core/cpictureheader.h"
#include "core/cpicturereader.h"
#include "transport/chttptransaction.h"
#include "transport/cnetworkbody.h"
#include "ui/cpageaddress.h"

#include <QDebug>
#include <QMetaObject>

#include <cstring>

namespace Orvik {

namespace {

// The attributes of an answer that the web engine may read.
const QNetworkRequest::Attribute ANSWER_ATTRIBUTES[] = {
    QNetworkRequest::HttpStatusCodeAttribute,      QNetworkRequest::HttpReasonPhraseAttribute,
    QNetworkRequest::RedirectionTargetAttribute,   QNetworkRequest::ConnectionEncryptedAttribute,
    QNetworkRequest::SourceIsFromCacheAttribute,   QNetworkRequest::HttpPipeliningWasUsedAttribute,
    QNetworkRequest::Http2WasUsedAttribute,        QNetworkRequest::OriginalContentLengthAttribute};

// Ogg is named as an application too.
bool isMediaType(const QString& type)
{
    return type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/"))
           || type.startsWith(QLatin1String("application/ogg"));
}

// SVG draws pictures of its own, from addresses of any kind, inline content too.
bool isSvgType(const QString& type)
{
    return type.startsWith(QLatin1String("image/svg+xml"), Qt::CaseInsensitive);
}

QString oversizeFault(const QSize& declared)
{
    return QStringLiteral("picture of %1x%2 pixels").arg(declared.width()).arg(declared.height());
}

} // namespace

const qint64 CWebReply::MAX_BODY_SIZE = CHttpTransaction::DEFAULT_MAX_BODY_SIZE;

CWebReply::CWebReply(QNetworkReply* pSource, Body body, QObject* parent)
    : QNetworkReply(parent)
    , m_pSource(pSource)
    , m_body(body)
{
    CNetworkBody::readInPieces(*pSource);
    setRequest(pSource->request());
    setOperation(pSource->operation());
    setUrl(pSource->url());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    connect(pSource, &QNetworkReply::metaDataChanged, this, &CWebReply::onSourceMetaDataChanged);
    connect(pSource, &QNetworkReply::readyRead, this, &CWebReply::takeFromSource);
    connect(pSource, &QNetworkReply::finished, this, &CWebReply::onSourceFinished);
    connect(pSource, &QNetworkReply::uploadProgress, this, &QNetworkReply::uploadProgress);
}

CWebReply::CWebReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation,
                     QObject* parent)
    : QNetworkReply(parent)
    , m_body(WHOLE_BODY)
{
    setRequest(request);
    setOperation(operation);
    setUrl(request.url());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// The source stays the manager's child: a manager deletes every reply below it when it goes.
CWebReply::~CWebReply()
{
    if (m_pSource)
        m_pSource->deleteLater();
}

bool CWebReply::isSynchronous(const QNetworkRequest& request)
{
    return request.attribute(QNetworkRequest::SynchronousRequestAttribute).toBool();
}

CWebReply* CWebReply::refusal(const QNetworkRequest& request,
                              QNetworkAccessManager::Operation operation, const QString& reason,
                              QObject* parent)
{
    auto* pReply = new CWebReply(request, operation, parent);
    if (isSynchronous(request))
        pReply->refuse(reason);
    else
        QMetaObject::invokeMethod(pReply, [pReply, reason] { pReply->refuse(reason); },
                                  Qt::QueuedConnection);
    return pReply;
}

void CWebReply::abort()
{
    if (isFinished())
        return;
    stopSource();
    setError(OperationCanceledError, tr("Operation canceled"));
    emit errorOccurred(OperationCanceledError);
    end();
}

qint64 CWebReply::bytesAvailable() const
{
    return unreadSize() + QNetworkReply::bytesAvailable();
}

qint64 CWebReply::readData(char* pData, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, unreadSize());
    if (count == 0)
        return isFinished() ? -1 : 0;
    std::memcpy(pData, m_released.constData() + m_readOffset, size_t(count));
    m_readOffset += int(count);
    if (unreadSize() < CNetworkBody::READ_BUFFER_SIZE)
        scheduleTake();
    return count;
}

void CWebReply::onSourceMetaDataChanged()
{
    copyMetaData();
    settleBody();
    const QString fault = metaDataFault();
    if (!fault.isEmpty()) {
        refuse(fault);
        return;
    }
    emit metaDataChanged();
}

void CWebReply::copyMetaData()
{
    for (const RawHeaderPair& field : m_pSource->rawHeaderPairs())
        setRawHeader(field.first, field.second);
    for (const QNetworkRequest::Attribute attribute : ANSWER_ATTRIBUTES)
        setAttribute(attribute, m_pSource->attribute(attribute));
    setUrl(m_pSource->url());
}

// Anything but audio or video is a whole body, whoever asked for it. Media kept as a stream goes
// to the media pipeline, never to the picture decoder: no picture is looked for in it.
void CWebReply::settleBody()
{
    if (m_body == MEDIA && !isMediaType(header(QNetworkRequest::ContentTypeHeader).toString()))
        m_body = WHOLE_BODY;
    if (m_body == MEDIA)
        m_pictureCheck = MEDIA_STREAM;
}

QString CWebReply::metaDataFault() const
{
    const QUrl target = attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl resolved = url().resolved(target);
    if (!target.isEmpty() && CPageAddress::sourceOf(resolved) != CPageAddress::WEB)
        return QStringLiteral("redirection to a %1: address").arg(resolved.scheme());
    if (CNetworkBody::isEncoded(*this))
        return QStringLiteral("compressed answer");
    if (isSvgType(header(QNetworkRequest::ContentTypeHeader).toString()))
        return QStringLiteral("SVG picture");
    const QVariant announced = header(QNetworkRequest::ContentLengthHeader);
    if (m_body == WHOLE_BODY && announced.isValid() && announced.toLongLong() > MAX_BODY_SIZE)
        return QStringLiteral("body of %1 bytes").arg(announced.toLongLong());
    return QString();
}

void CWebReply::takeFromSource()
{
    m_takeScheduled = false;
    if (!m_pSource || isFinished())
        return;
    for (qint64 room = roomToTake(); room > 0 && m_pSource->bytesAvailable() > 0;
         room = roomToTake()) {
        const QByteArray piece = m_pSource->read(room);
        m_received += piece.size();
        if (m_body == WHOLE_BODY && m_received > MAX_BODY_SIZE) {
            refuse(QStringLiteral("body longer than %1 bytes").arg(MAX_BODY_SIZE));
            return;
        }
        m_held += piece;
    }
    const int checked = checkHeldBytes();
    if (isFinished())
        return;
    passOn(checked);
    if (m_sourceFinished)
        end();
}

// The rest of a finished source is taken whole, and so is all that the source holds while the
// head of a picture is awaited: readPictureHead() bounds it.
qint64 CWebReply::roomToTake() const
{
    if (m_sourceFinished || m_pictureCheck == HEAD_AWAITED)
        return CNetworkBody::READ_BUFFER_SIZE;
    return CNetworkBody::READ_BUFFER_SIZE - unreadSize() - m_held.size();
}

// How many of the held bytes may be passed on; refuses the reply for a picture out of bounds.
int CWebReply::checkHeldBytes()
{
    if (m_pictureCheck == HEAD_AWAITED)
        readPictureHead();
    if (isFinished())
        return 0;
    switch (m_pictureCheck) {
    case HEAD_AWAITED:
        return 0;
    case GIF_WALKED:
        return walkGif();
    case PASSED:
    case MEDIA_STREAM:
        break;
    }
    return m_held.size();
}

// The held bytes are read again only once they have doubled, so that a head which trickles in
// is read in linear time; a picture that has not told its size within the bound is refused.
void CWebReply::readPictureHead()
{
    const bool lastLook = m_sourceFinished || m_held.size() >= MAX_PICTURE_HEAD_SIZE;
    if (!lastLook && m_held.size() < m_nextPictureLook)
        return;
    m_nextPictureLook = 2 * qint64(m_held.size());
    const CPictureHeader head = CPictureHeader::read(m_held, m_sourceFinished);
    switch (head.kind()) {
    case CPictureHeader::INCOMPLETE:
        if (lastLook)
            refuse(QStringLiteral("picture declaring no size in its first %1 bytes")
                       .arg(MAX_PICTURE_HEAD_SIZE));
        return;
    case CPictureHeader::UNREADABLE:
        refuse(QStringLiteral("picture whose size cannot be read"));
        return;
    case CPictureHeader::PICTURE:
        if (CPictureReader::isOversized(head.declaredSize())) {
            refuse(oversizeFault(head.declaredSize()));
            return;
        }
        break;
    case CPictureHeader::NOT_A_PICTURE:
        break;
    }
    m_pictureCheck = head.format() == CPictureHeader::GIF ? GIF_WALKED : PASSED;
}

// The walk goes on from the first held byte: what it walked is passed on. Once the source has
// finished, a block cut short passes too: no decoder reads a size from it.
int CWebReply::walkGif()
{
    const int walked = m_gifWalker.walk(m_held);
    if (m_gifWalker.progress() == CGifWalker::UNKNOWN_BLOCK) {
        refuse(QStringLiteral("GIF block of an unknown kind"));
        return 0;
    }
    if (CPictureReader::isOversized(m_gifWalker.declaredSize())) {
        refuse(oversizeFault(m_gifWalker.declaredSize()));
        return 0;
    }
    if (m_gifWalker.progress() == CGifWalker::ENDED)
        m_pictureCheck = PASSED;
    return m_sourceFinished || m_pictureCheck == PASSED ? m_held.size() : walked;
}

// May end the reply: a receiver of readyRead() may abort it.
void CWebReply::passOn(int count)
{
    if (count == 0)
        return;
    m_released.remove(0, m_readOffset);
    m_readOffset = 0;
    m_released += m_held.left(count);
    m_held.remove(0, count);
    emit readyRead();
    if (isFinished())
        return;
    const QVariant announced = header(QNetworkRequest::ContentLengthHeader);
    emit downloadProgress(m_received, announced.isValid() ? announced.toLongLong() : -1);
}

qint64 CWebReply::unreadSize() const
{
    return m_released.size() - m_readOffset;
}

// Taken on a later turn of the event loop, never inside the page's own read.
void CWebReply::scheduleTake()
{
    if (m_takeScheduled || !m_pSource || m_pSource->bytesAvailable() == 0)
        return;
    m_takeScheduled = true;
    QMetaObject::invokeMethod(this, &CWebReply::takeFromSource, Qt::QueuedConnection);
}

// An error of the source (a missing page, a refused connection) reaches the page with the body
// that came with it.
void CWebReply::onSourceFinished()
{
    m_sourceFinished = true;
    if (m_pSource->error() != NoError) {
        setError(m_pSource->error(), m_pSource->errorString());
        emit errorOccurred(m_pSource->error());
    }
    takeFromSource();
}

void CWebReply::refuse(const QString& reason)
{
    if (isFinished())
        return;
    qWarning().noquote().nospace()
        << "CWebReply: " << url().toDisplayString() << " refused: " << reason;
    stopSource();
    m_held.clear();
    m_released.clear();
    m_readOffset = 0;
    // The engine follows a redirection that it finds on a reply, even one that failed.
    setAttribute(QNetworkRequest::RedirectionTargetAttribute, QVariant());
    setError(ContentAccessDenied, reason);
    emit errorOccurred(ContentAccessDenied);
    end();
}

void CWebReply::stopSource()
{
    if (!m_pSource)
        return;
    m_pSource->disconnect(this);
    m_pSource->abort();
}

void CWebReply::end()
{
    if (isFinished())
        return;
    setFinished(true);
    emit finished();
}

} // namespace Orvik
