/*
 * Rotates the service's adverts in two phases driven by one single-shot timer. In the waiting
 * phase the next advert, and then its picture, are fetched into a pending slot. In the showing
 * phase a ready pending advert is promoted to the current slot and painted. A pending advert
 * without a picture is still ready when it has text. The current advert counts as seen only once
 * the label is visible, and until then no new advert is fetched or promoted.
 */
#include "pages/cadvertlabel.h"

#include "core/cossocontext.h"
#include "core/cpicturereader.h"

#include <QDebug>
#include <QPainter>
#include <QUrl>

namespace Orvik {

namespace {

const int WAITING_MS = 20000;
const int SHOWING_MS = 60000;
const int TEXT_MARGIN = 4;
const char SKIN[] = ":/res_app/img/ads_bg.png";

} // namespace

CAdvertLabel::CAdvertLabel(QWidget* parent)
    : CMDWidget(parent)
{
    setSkin(CSkin(QString::fromLatin1(SKIN)));
    connect(&m_request, &CHttpTransaction::stateChanged, this, &CAdvertLabel::requestStateChanged);
    connect(&m_transaction, &CHttpTransaction::stateChanged, this,
            &CAdvertLabel::transactionStateChanged);
    // Single-shot, so onTimout restarts it with each phase's own length.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAdvertLabel::onTimout);
}

void CAdvertLabel::restart()
{
    m_state = STATE_WAITING;
    m_timer.stop();
    m_timer.start(WAITING_MS);
    requestAdvert();
    update();
}

void CAdvertLabel::requestAdvert()
{
    // An advert on display that has not been seen keeps its place, and a running fetch keeps its
    // pending slot.
    if (!mayReplaceCurrent() || isFetching())
        return;
    // Cleared so that a half-filled advert from an earlier fetch can't be promoted; ready goes
    // back to false.
    m_pending.clear();
    m_request.start();
}

void CAdvertLabel::onTimout()
{
    if (m_state == STATE_SHOWING) {
        m_state = STATE_WAITING;
        m_timer.start(WAITING_MS);
        requestAdvert();
    } else {
        m_state = STATE_SHOWING;
        m_timer.start(SHOWING_MS);
        // Promotion happens only as a showing phase starts. An unready pending advert leaves the
        // previous current one on display for another 60 s.
        if (mayReplaceCurrent() && m_pending.ready) {
            m_current = m_pending;
            // Marks it seen now if the label is visible; otherwise showEvent does so later.
            onAdShow();
        }
    }
    update();
}

void CAdvertLabel::expireRotationTimer()
{
    // Does nothing when no phase is running, e.g. before restart().
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    onTimout();
}

bool CAdvertLabel::isFetching() const
{
    return m_request.getState() == CHttpTransaction::STATE_INPROGRESS
           || m_transaction.getState() == CHttpTransaction::STATE_INPROGRESS;
}

void CAdvertLabel::onAdShow()
{
    if (!isVisible() || !m_current.ready || m_current.shown)
        return;
    m_current.shown = true;
    const CGetAdsHttpResponse::Item& info = m_current.info;
    qDebug().noquote().nospace() << "CAdvertLabel::onAdShow: showing advert: " << info.provider
                                 << ", text: " << info.text << ", img url: " << info.image
                                 << "url: " << info.url;
}

void CAdvertLabel::requestStateChanged()
{
    // Only a completed, error-free answer with at least one item is used; anything else leaves the
    // pending advert not ready.
    if (m_request.getState() != CHttpTransaction::STATE_DONE
        || m_request.getError() != CHttpTransaction::ERR_NOERROR || !m_request.getResponse()
        || m_request.getResponse()->getItems().isEmpty())
        return;
    m_pending.info = m_request.getResponse()->getItems().first();
    if (m_pending.info.image.isEmpty() || !startPictureDownload())
        markPendingReadyWithText();
}

// A picture address that the transaction refuses (no web address) counts as a failed picture,
// so that the previous advert's picture is never fetched again for this one.
bool CAdvertLabel::startPictureDownload()
{
    return m_transaction.setUrl(m_pending.info.image) == CHttpTransaction::RESULT_OK
           && m_transaction.start() == CHttpTransaction::RESULT_OK;
}

void CAdvertLabel::transactionStateChanged()
{
    if (m_transaction.getState() != CHttpTransaction::STATE_DONE)
        return;
    if (m_transaction.getError() == CHttpTransaction::ERR_NOERROR)
        m_pending.picture = CPictureReader::readForScreen(m_transaction.getData());
    // After a failed download the picture is still null, since requestAdvert cleared it, and only
    // the text can make the advert ready.
    if (!m_pending.picture.isNull()) {
        // Fitted now to the current size; resizeEvent refits it later.
        m_pending.scaledPicture = fitted(m_pending.picture);
        m_pending.ready = true;
    }
    markPendingReadyWithText();
}

// Without a picture an advert shows its text; with neither it has nothing to show.
void CAdvertLabel::markPendingReadyWithText()
{
    if (!m_pending.info.text.isEmpty())
        m_pending.ready = true;
}

bool CAdvertLabel::mayReplaceCurrent() const
{
    // True when nothing is on display yet or the advert on display has been seen.
    return !m_current.ready || m_current.shown;
}

bool CAdvertLabel::isShowingAdvert() const
{
    return m_state == STATE_SHOWING && m_current.ready;
}

QPixmap CAdvertLabel::fitted(const QPixmap& picture) const
{
    // Keeps the aspect ratio: a 400x100 picture in a 200x200 label becomes 200x50.
    return picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void CAdvertLabel::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    onAdShow();
}

void CAdvertLabel::resizeEvent(QResizeEvent* pEvent)
{
    CMDWidget::resizeEvent(pEvent);
    // Both slots are refitted, so a pending picture is already fitted to the new size when it is
    // promoted.
    for (Advert* pAdvert : {&m_pending, &m_current}) {
        if (pAdvert->ready && !pAdvert->picture.isNull())
            pAdvert->scaledPicture = fitted(pAdvert->picture);
    }
}

void CAdvertLabel::paintEvent(QPaintEvent* pEvent)
{
    // Outside the showing phase nothing is painted, not even the skin.
    if (!isShowingAdvert())
        return;
    CMDWidget::paintEvent(pEvent);
    QPainter painter(this);
    const QPixmap& picture = m_current.scaledPicture;
    if (!picture.isNull()) {
        // Centred: a 150-wide picture in a 200-wide label starts at x 25.
        painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                           picture);
        return;
    }
    // Without a picture the advert's text is drawn, bold and wrapped, inside a 4-pixel margin.
    QFont boldFont = font();
    boldFont.setBold(true);
    painter.setFont(boldFont);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(TEXT_MARGIN, TEXT_MARGIN, -TEXT_MARGIN, -TEXT_MARGIN),
                     Qt::AlignCenter | Qt::TextWordWrap, m_current.info.text);
}

void CAdvertLabel::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QWidget::mouseReleaseEvent(pEvent);
    // Only web addresses leave for the browser: an advert never opens a file or a program.
    if (isShowingAdvert() && CHttpTransaction::isWebAddress(QUrl(m_current.info.url)))
        COssoContext::getInstance()->openUrl(m_current.info.url);
}

} // namespace Orvik
