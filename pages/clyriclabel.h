#ifndef ORVIK_CLYRICLABEL_H
#define ORVIK_CLYRICLABEL_H

#include "protocol/cgetlyrichttprequest.h"
#include "ui/cmdwidget.h"

#include <QTimer>

namespace Orvik {

class CLyricsView;

// The playing song's timed lyric, line by line in step with playback. It fetches the lyric
// itself, accepts it only when its line timings strictly increase, and then reads the active
// player's position every 300 ms, showing the line due 300 ms ahead. Hidden while it has no
// lyric to follow.
class CLyricLabel : public CMDWidget
{
    Q_OBJECT

public:
    explicit CLyricLabel(QWidget* parent = nullptr);

    // Forgets the current lyric and asks for this media's, when any of the texts is non-empty.
    void load(const QString& artist, const QString& title, const QString& album,
              const QString& lang);
    // Stops following, forgets the lines and hides the label; a request still running goes on.
    void clear();
    // Shows the line for the active player's position and polls again in 300 ms.
    void updatePosition();
    // Stops polling; the line on screen stays.
    void stopUpdates();

    // For tests: the view, and whether the lyric is being fetched.
    const CLyricsView* lyricsView() const { return m_pLyricsView; }
    bool isFetching() const { return m_request.getState() == CHttpTransaction::STATE_INPROGRESS; }

private slots:
    void requestStateChanged();
    void onLyricUpdate();

private:
    bool isUsableAnswer() const;
    static bool hasIncreasingTimings(const QList<CGetLyricHttpResponse::Item>& lines);

    CGetLyricHttpRequest m_request;
    CLyricsView* m_pLyricsView = nullptr;
    QTimer m_timer;
    bool m_lyricsValid = false;
};

} // namespace Orvik

#endif
