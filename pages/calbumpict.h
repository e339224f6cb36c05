#ifndef ORVIK_CALBUMPICT_H
#define ORVIK_CALBUMPICT_H

#include "protocol/cgetalbumpicturehttprequest.h"
#include "transport/chttptransaction.h"
#include "ui/cmdwidget.h"

#include <QPixmap>

namespace Orvik {

// The playing song's album picture, centred and fitted to the widget: the service names its
// address (the large, else the medium, else the small picture) and the widget downloads it. Until
// a picture has arrived, and after any failure, the default picture shows, never enlarged.
class CAlbumPict : public CMDWidget
{
    Q_OBJECT

public:
    explicit CAlbumPict(QWidget* parent = nullptr);

    // Starts over with this album's picture, when any of the texts is non-empty.
    void load(const QString& artist, const QString& title, const QString& album);
    // Back to the default picture; whatever runs is cancelled.
    void reset();

    // For tests: whether the address or the picture is being fetched.
    bool isFetching() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private slots:
    void requestStateChanged();
    void transactionStateChanged();

private:
    bool startDownload();
    void changed();

    CGetAlbumPictureHttpRequest m_request;
    CHttpTransaction m_transaction;
    QPixmap m_picture;  // no larger than the screen
    QPixmap m_scaledPicture;
    QPixmap m_background;
    QPixmap m_scaledBackground;
};

} // namespace Orvik

#endif
