#include "mediaplayer/cgstradioplayer.h"

#include "mediaplayer/chttpsourcepreference.h"
#include "mediaplayer/cradioplaylist.h"

#include <QDebug>
#include <QUrl>

namespace Orvik {

namespace {

const QLatin1String TITLE_SEPARATOR(" - ");

} // namespace

CGstRadioPlayer::CGstRadioPlayer(QObject* parent)
    : CGstMediaPlayer(parent)
{
    m_transaction.setMaxBodySize(CRadioPlaylist::MAX_SIZE);
    connect(&m_transaction, &CHttpTransaction::stateChanged, this,
            &CGstRadioPlayer::transactionStateChanged);
}

// The pipeline is left alone until the playlist arrives. The previous station's address is
// forgotten first, so that an address the transaction refuses fails the load.
bool CGstRadioPlayer::doLoad(const QString& url)
{
    if (!hasPipeline())
        return false;
    m_transaction.clear();
    m_transaction.setUrl(url);
    return m_transaction.start() == CHttpTransaction::RESULT_OK;
}

// The pipeline makes its HTTP source while it starts.
bool CGstRadioPlayer::doPlay()
{
    const CHttpSourcePreference standardHttpSource;
    return CGstMediaPlayer::doPlay();
}

bool CGstRadioPlayer::doStop()
{
    const bool stopped = CGstMediaPlayer::doStop();
    m_transaction.cancel();
    return stopped;
}

bool CGstRadioPlayer::doReset()
{
    const bool reset = CGstMediaPlayer::doReset();
    m_transaction.cancel();
    return reset;
}

int CGstRadioPlayer::queryPosition()
{
    const int position = CGstMediaPlayer::queryPosition();
    if (position == -1 || m_titleStart == -1 || m_titleStart > position)
        return -1;
    return position - m_titleStart;
}

// A failed download has no data and ends like a playlist without an entry. Only a web stream is
// played: a playlist could name a local file, or a pipe whose opening would never return.
void CGstRadioPlayer::transactionStateChanged()
{
    if (!hasPipeline() || m_transaction.getState() != CHttpTransaction::STATE_DONE)
        return;
    const QString address = CRadioPlaylist::streamAddress(m_transaction.getData());
    if (address.isEmpty()) {
        qDebug("CGstRadioPlayer::transactionStateChanged: failed to parse playlist");
        QMetaObject::invokeMethod(this, "onError", Qt::QueuedConnection);
        return;
    }
    if (!CHttpTransaction::isWebAddress(QUrl(address))) {
        qCritical().noquote() << "CGstRadioPlayer::transactionStateChanged: stream address refused:"
                              << address;
        QMetaObject::invokeMethod(this, "onError", Qt::QueuedConnection);
        return;
    }
    setPipelineUri(address);
    QMetaObject::invokeMethod(this, "play", Qt::QueuedConnection);
}

// Artist and title come from an "Artist - Title" stream title, else from the tag list. Fields
// are only written with their final values, so a title heard again announces nothing.
void CGstRadioPlayer::handleTag(GstTagList* pTagList)
{
    QString text;
    if (!readStringTag(pTagList, GST_TAG_TITLE, &text))
        return;
    trackStreamTitle(text);
    CMediaMetadata& metadata = mutableMetadata();
    const int separator = text.indexOf(TITLE_SEPARATOR);
    if (separator < 0) {
        QString artist;
        if (!readStringTag(pTagList, GST_TAG_ARTIST, &artist))
            metadata.setArtist(QString());
        CGstMediaPlayer::handleTag(pTagList);
        return;
    }
    metadata.setArtist(text.left(separator));
    metadata.setTitle(text.mid(separator + TITLE_SEPARATOR.size()));
    metadata.notify();
}

// The first title heard has no start (its song began before the listener tuned in); a new
// title starts at the pipeline's position, when that is known. The position is read again at
// once: the one sampled last is the previous song's time, and the new song's lyric, asked for as
// soon as its title is announced, may arrive before the next sampling.
void CGstRadioPlayer::trackStreamTitle(const QString& text)
{
    if (m_streamTitle.isEmpty() || m_streamTitle == text) {
        m_streamTitle = text;
        return;
    }
    const int position = CGstMediaPlayer::queryPosition();
    if (position < 0)
        return;
    m_streamTitle = text;
    m_titleStart = position;
    samplePosition();
}

void CGstRadioPlayer::handleEndOfStream()
{
    stop();
    play();
}

void CGstRadioPlayer::handleStateChanged(GstState oldState, GstState newState,
                                         GstState pendingState)
{
    CGstMediaPlayer::handleStateChanged(oldState, newState, pendingState);
    if (newState != GST_STATE_PLAYING && newState != GST_STATE_PAUSED)
        clearTitleTracking();
}

void CGstRadioPlayer::clearTitleTracking()
{
    m_titleStart = -1;
    m_streamTitle.clear();
}

} // namespace Orvik
