#ifndef ORVIK_CWEBREPLY_H
#define ORVIK_CWEBREPLY_H

#include "core/cgifwalker.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace Orvik {

// A web page's reply: the answer of the network's own reply (the source), passed on within the
// bounds of the program's downloads.
// - A compressed answer is refused: the page's requests ask for none, and nothing here inflates.
// - A body longer than MAX_BODY_SIZE is refused, unless it is the audio or video that the web
//   engine's media source asked for: that one streams, as long as it plays.
// - However long the body, while the source runs no more than CNetworkBody::READ_BUFFER_SIZE
//   waits unread here, and as much in the source, which stops reading the connection meanwhile.
//   What the source holds when it finishes is taken whole.
// - A picture is held back until the size it declares is known (CPictureHeader), and refused when
//   a side is longer than CPictureReader::MAX_SIDE (the web engine decodes a picture whole), when
//   its first MAX_PICTURE_HEAD_SIZE bytes do not tell its size, or when its size is not read
//   here, SVG above all (an answer of its type too). A GIF is passed on as far as its blocks were
//   walked, each frame's pixels once its size passed. Media kept as a stream is no picture.
// - A redirection goes only to the web: the engine would follow one to inline content or to the
//   program's resources, which reach no bound here.
// - A synchronous request is read by the web engine as soon as it is made, and Qt would download
//   it whole before that, beyond every bound: it is refused, and its reply is finished at once.
// A refusal ends the reply with the error ContentAccessDenied before the page sees the body (of a
// GIF: the frame refused).
class CWebReply : public QNetworkReply
{
    Q_OBJECT

public:
    static const qint64 MAX_BODY_SIZE;
    // The bytes awaited for the size that a picture declares.
    static constexpr int MAX_PICTURE_HEAD_SIZE = 256 * 1024;

    enum Body
    {
        WHOLE_BODY,
        MEDIA  // asked for by the media source: a stream when the answer is audio or video
    };

    CWebReply(QNetworkReply* pSource, Body body, QObject* parent = nullptr);
    ~CWebReply() override;
    // The web engine reads the reply of a synchronous request as soon as it is made.
    static bool isSynchronous(const QNetworkRequest& request);
    // A reply for a request that is never sent: it ends with the error on a later turn of the
    // event loop, once the page is listening; that of a synchronous request has ended already.
    static CWebReply* refusal(const QNetworkRequest& request,
                              QNetworkAccessManager::Operation operation, const QString& reason,
                              QObject* parent);

    void abort() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* pData, qint64 maxSize) override;

private:
    CWebReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation,
              QObject* parent);

    // How the body's bytes are passed on, as far as a picture in them goes.
    enum PictureCheck
    {
        HEAD_AWAITED,  // held until their first bytes tell what picture they hold, and its size
        GIF_WALKED,    // a GIF's: passed on as far as its blocks were walked
        PASSED,        // no picture, or one within the bounds: passed on as they come
        MEDIA_STREAM   // for the media pipeline, never the picture decoder: nothing looked for
    };

    void onSourceMetaDataChanged();
    void onSourceFinished();
    void copyMetaData();
    void settleBody();
    QString metaDataFault() const;
    void takeFromSource();
    qint64 roomToTake() const;
    int checkHeldBytes();
    void readPictureHead();
    int walkGif();
    void passOn(int count);
    qint64 unreadSize() const;
    void scheduleTake();
    void refuse(const QString& reason);
    void stopSource();
    void end();

    QPointer<QNetworkReply> m_pSource;
    Body m_body;
    qint64 m_received = 0;
    // The bytes that the page may read, from m_readOffset on.
    QByteArray m_released;
    int m_readOffset = 0;
    // The bytes kept back until the picture in them is checked.
    QByteArray m_held;
    PictureCheck m_pictureCheck = HEAD_AWAITED;
    // The size that the held head is read again at.
    qint64 m_nextPictureLook = 0;
    // Walks a GIF from the first of the held bytes on.
    CGifWalker m_gifWalker;
    bool m_sourceFinished = false;
    bool m_takeScheduled = false;
};

} // namespace Orvik

#endif
