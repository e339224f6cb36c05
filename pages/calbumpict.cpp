/*
 * Shows an album picture fetched in two steps, with a default picture in its place until one
 * arrives. load() cancels whatever runs and asks the service for the album's picture addresses.
 * The answer starts the download of one address, and the decoded data replaces the default
 * picture. A progress indicator runs from the request until the download ends, fails or is
 * cancelled, and each resize refits both pictures.
 */
#include "pages/calbumpict.h"

#include "core/cpicturereader.h"

#include <QPainter>
#include <QResizeEvent>

namespace Orvik {

namespace {

const char DEFAULT_PICTURE[] = ":/res_app/img/player_album_bg.png";
// What the service calls its largest picture size.
const int PICTURE_SIZE_CODE = 3;

bool anyNonEmpty(const QString& artist, const QString& title, const QString& album)
{
    return !artist.isEmpty() || !title.isEmpty() || !album.isEmpty();
}

} // namespace

CAlbumPict::CAlbumPict(QWidget* parent)
    : CMDWidget(parent)
    , m_background(QString::fromLatin1(DEFAULT_PICTURE))
{
    connect(&m_request, &CHttpTransaction::stateChanged, this, &CAlbumPict::requestStateChanged);
    connect(&m_transaction, &CHttpTransaction::stateChanged, this,
            &CAlbumPict::transactionStateChanged);
}

// A refused address would leave the previous album's address in place: only this album's own
// is asked for.
void CAlbumPict::load(const QString& artist, const QString& title, const QString& album)
{
    reset();
    // When all the texts are empty nothing is asked for, so the default picture stays and no
    // progress shows.
    if (anyNonEmpty(artist, title, album)
        && !m_request.prepare(artist, album, title, PICTURE_SIZE_CODE)) {
        m_request.start();
        showProgress(true);
    }
}

void CAlbumPict::reset()
{
    m_picture = QPixmap();
    // Both pictures are dropped so that the default one paints; changed() repaints at once.
    m_scaledPicture = QPixmap();
    m_request.cancel();
    m_transaction.cancel();
    changed();
}

bool CAlbumPict::isFetching() const
{
    return m_request.getState() == CHttpTransaction::STATE_INPROGRESS
           || m_transaction.getState() == CHttpTransaction::STATE_INPROGRESS;
}

void CAlbumPict::requestStateChanged()
{
    const int state = m_request.getState();
    if (state == CHttpTransaction::STATE_DONE) {
        // The response is checked for null before startDownload(), which reads it without a check.
        // A failed or empty answer hides the progress here, since no download will end it.
        if (m_request.getError() == CHttpTransaction::ERR_NOERROR && m_request.getResponse()
            && startDownload())
            return;
        showProgress(false);
    } else if (state == CHttpTransaction::STATE_CANCELLED) {
        showProgress(false);
    }
}

// The first address of large, medium and small that the answer names; an address that the
// transaction refuses (no web address) counts as none, so that the download of the previous
// picture is never repeated.
bool CAlbumPict::startDownload()
{
    const CGetAlbumPictureHttpResponse* pResponse = m_request.getResponse();
    for (const QString& address : {pResponse->getLargeImageUrl(), pResponse->getMediumImageUrl(),
                                   pResponse->getSmallImageUrl()}) {
        // Only the first non-empty address is tried: if it is refused, the smaller ones are not.
        if (!address.isEmpty())
            return m_transaction.setUrl(address) == CHttpTransaction::RESULT_OK
                   && m_transaction.start() == CHttpTransaction::RESULT_OK;
    }
    return false;
}

void CAlbumPict::transactionStateChanged()
{
    const int state = m_transaction.getState();
    if (state == CHttpTransaction::STATE_DONE) {
        if (m_transaction.getError() == CHttpTransaction::ERR_NOERROR)
            m_picture = CPictureReader::readForScreen(m_transaction.getData());
        // After a failed download or undecodable data the picture stays null, the default keeps
        // showing, and only the progress is hidden.
        if (!m_picture.isNull()) {
            // Fast scaling here; the next resize replaces it with a smooth one.
            m_scaledPicture = m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation);
            changed();
        }
        showProgress(false);
    } else if (state == CHttpTransaction::STATE_CANCELLED) {
        showProgress(false);
    }
}

void CAlbumPict::changed()
{
    updateGeometry();
    update();
}

void CAlbumPict::resizeEvent(QResizeEvent* pEvent)
{
    CMDWidget::resizeEvent(pEvent);
    const QSize newSize = pEvent->size();
    if (!m_picture.isNull())
        m_scaledPicture = m_picture.scaled(newSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (m_background.isNull())
        return;
    // The default picture is only ever shrunk. A 300x300 one in a 400x250 widget is too tall, so
    // it is fitted to 250x250; in a 400x400 widget it stays 300x300.
    const bool smaller = newSize.width() < m_background.width()
                         || newSize.height() < m_background.height();
    m_scaledBackground =
        smaller ? m_background.scaled(newSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : m_background;
}

void CAlbumPict::paintEvent(QPaintEvent* pEvent)
{
    {
        QPainter painter(this);
        // A downloaded picture wins over the default one.
        const QPixmap& pixmap = m_scaledPicture.isNull() ? m_scaledBackground : m_scaledPicture;
        painter.drawPixmap((width() - pixmap.width()) / 2, (height() - pixmap.height()) / 2,
                           pixmap);
    }
    // The painter above has ended with its block, so the base class paints after the picture and
    // never alongside it.
    CMDWidget::paintEvent(pEvent);
}

} // namespace Orvik
