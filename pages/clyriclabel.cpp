/*
 * Connects a lyric request, a CLyricsView and a single-shot poll timer into a label that hides
 * itself. load cancels the old request and starts a new one. requestStateChanged checks the
 * answer, gives the lines to the view and calls updatePosition. updatePosition then reschedules
 * itself through the timer for as long as the lyric stays valid and the request stays done. clear
 * and stopUpdates break that loop from outside.
 */
#include "pages/clyriclabel.h"

#include "core/checkptr.h"
#include "mediaplayer/cmediamanager.h"
#include "pages/clyricsview.h"

#include <QVBoxLayout>

namespace Orvik {

namespace {

const int POLL_INTERVAL_MS = 300;
// The line shown is the one due this much after the player's position.
const int LOOK_AHEAD_MS = 300;
// The space, left, top, right and bottom, around the lyric view.
const QMargins CONTENTS_MARGINS(7, 6, 7, 6);
const char SKIN[] = ":/res_app/img/player_lyric_bg.png";

bool anyNonEmpty(const QString& artist, const QString& title, const QString& album)
{
    return !artist.isEmpty() || !title.isEmpty() || !album.isEmpty();
}

} // namespace

CLyricLabel::CLyricLabel(QWidget* parent)
    : CMDWidget(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    MD_CHECK_PTR(pLayout);
    if (!pLayout)
        return;
    pLayout->setContentsMargins(CONTENTS_MARGINS);
    m_pLyricsView = new CLyricsView(this);
    MD_CHECK_PTR(m_pLyricsView);
    if (!m_pLyricsView)
        return;
    pLayout->addWidget(m_pLyricsView);
    setSkin(CSkin(QString::fromLatin1(SKIN)));
    connect(&m_request, &CHttpTransaction::stateChanged, this, &CLyricLabel::requestStateChanged);
    // Single-shot, so each updatePosition schedules only the next poll, and one early return ends
    // the polling.
    m_timer.setSingleShot(true);
    m_timer.setInterval(POLL_INTERVAL_MS);
    connect(&m_timer, &QTimer::timeout, this, &CLyricLabel::onLyricUpdate);
    // The label stays hidden until updatePosition has a valid lyric to follow.
    setVisible(false);
}

// An address that the request refused would leave the previous song's address in place: the
// request then starts only with this song's own address.
void CLyricLabel::load(const QString& artist, const QString& title, const QString& album,
                       const QString& lang)
{
    m_request.cancel();
    // lang alone starts nothing. With artist, title and album all empty, the old lyric is only
    // cleared.
    if (anyNonEmpty(artist, title, album) && !m_request.prepare(artist, title, album, lang)) {
        m_request.start();
        showProgress(true);
    }
    // Runs after start: clear drops the old lines and hides the label, but the new request keeps
    // going.
    clear();
}

void CLyricLabel::clear()
{
    m_timer.stop();
    if (m_pLyricsView)
        m_pLyricsView->clear();
    m_lyricsValid = false;
    setVisible(false);
}

void CLyricLabel::updatePosition()
{
    m_timer.stop();
    // The timer is stopped first so that an early return leaves no poll pending.
    if (!m_pLyricsView || !m_lyricsValid || m_request.getState() != CHttpTransaction::STATE_DONE)
        return;
    int position = 0;
    // With no active player the position stays 0, so the view shows the line due at 300 ms.
    if (const CMediaPlayer* pPlayer = CMediaManager::getInstance()->activePlayer())
        pPlayer->getProgress(&position, nullptr, nullptr, nullptr);
    // Example: at 12000 ms the view is asked for 12300, so a line timed 12200 is already shown.
    m_pLyricsView->setPosition(position + LOOK_AHEAD_MS);
    setVisible(true);
    m_timer.start();
}

void CLyricLabel::stopUpdates()
{
    m_timer.stop();
}

void CLyricLabel::requestStateChanged()
{
    switch (m_request.getState()) {
    case CHttpTransaction::STATE_DONE:
        if (isUsableAnswer()) {
            const QList<CGetLyricHttpResponse::Item>& lines = m_request.getResponse()->getItems();
            // Unordered or repeated timings drop the lyric. updatePosition then returns early and
            // the label stays hidden.
            m_lyricsValid = hasIncreasingTimings(lines);
            if (m_lyricsValid && m_pLyricsView)
                m_pLyricsView->setLines(lines);
            updatePosition();
        }
        // The indicator goes off for every finished request, usable or not.
        showProgress(false);
        break;
    case CHttpTransaction::STATE_CANCELLED:
        showProgress(false);
        break;
    default:
        break;
    }
}

void CLyricLabel::onLyricUpdate()
{
    updatePosition();
}

bool CLyricLabel::isUsableAnswer() const
{
    return m_request.getError() == CHttpTransaction::ERR_NOERROR && m_request.getResponse();
}

// At least one line, and every line later than the one before it.
bool CLyricLabel::hasIncreasingTimings(const QList<CGetLyricHttpResponse::Item>& lines)
{
    if (lines.isEmpty())
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        // Example: timings 0, 1500, 1500 fail at the third line, because equal timings do not
        // count as increasing.
        if (lines.at(i).timing <= lines.at(i - 1).timing)
            return false;
    }
    return true;
}

} // namespace Orvik
