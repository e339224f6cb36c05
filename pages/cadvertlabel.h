#ifndef ORVIK_CADVERTLABEL_H
#define ORVIK_CADVERTLABEL_H

#include "protocol/cgetadshttprequest.h"
#include "transport/chttptransaction.h"
#include "ui/cmdwidget.h"

#include <QPixmap>
#include <QTimer>

namespace Orvik {

// The service's adverts in a fixed rhythm: 20 seconds blank while the next advert and its picture
// are fetched, then 60 seconds of advert, its picture or else its text. A tap on an advert opens
// its web address in the browser.
class CAdvertLabel : public CMDWidget
{
    Q_OBJECT

public:
    struct Advert
    {
        CGetAdsHttpResponse::Item info;
        QPixmap picture;
        QPixmap scaledPicture;
        bool ready = false;
        bool shown = false;

        void clear() { *this = Advert(); }
    };

    enum RotationState { STATE_WAITING = 0, STATE_SHOWING = 1 };

    explicit CAdvertLabel(QWidget* parent = nullptr);

    // Blank for 20 seconds from now, fetching the next advert.
    void restart();
    // Fetches the next advert, unless the one on display has not been seen yet or a fetch runs.
    void requestAdvert();
    // Counts the advert on display as seen (and logs it) once the label is visible.
    void onAdShow();

    // For tests: the rotation, its timer, the timer's end reached at once, and whether an advert
    // or its picture is being fetched.
    int rotationState() const { return m_state; }
    const QTimer& rotationTimer() const { return m_timer; }
    void expireRotationTimer();
    bool isFetching() const;

protected:
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private slots:
    void requestStateChanged();
    void transactionStateChanged();
    void onTimout();

private:
    bool isShowingAdvert() const;
    bool mayReplaceCurrent() const;
    bool startPictureDownload();
    void markPendingReadyWithText();
    QPixmap fitted(const QPixmap& picture) const;

    int m_state = STATE_WAITING;
    CGetAdsHttpRequest m_request;
    CHttpTransaction m_transaction;
    QTimer m_timer;
    Advert m_pending;
    Advert m_current;
};

} // namespace Orvik

#endif
