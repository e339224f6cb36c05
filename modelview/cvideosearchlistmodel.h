#ifndef ORVIK_CVIDEOSEARCHLISTMODEL_H
#define ORVIK_CVIDEOSEARCHLISTMODEL_H

#include "modelview/cabstractlistmodel.h"
#include "protocol/csearchytbvideohttprequest.h"
#include "protocol/cvideoheader.h"

namespace Orvik {

// The videos found for a song. Their thumbnails load lazily: reading a row under Qt::UserRole,
// as its painter does, asks for the row's picture; the pictures download one at a time, in the
// order asked for, and each one stored is announced by dataChanged() for its row.
class CVideoSearchListModel : public CAbstractListModel<CVideoHeader>
{
    Q_OBJECT

public:
    explicit CVideoSearchListModel(QObject* parent = nullptr);

    // A search abandons the one running and every thumbnail download.
    void search(const QString& artist, const QString& title, int count);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Downloads the row's picture unless it has one or no address for one; queues it while
    // another downloads.
    void requestThumbnail(int row);
    // Takes the queued rows in turn until one starts a download.
    void requestNextThumbnail();

protected:
    QString rowText(const CVideoHeader& item) const override;

private slots:
    void requestStateChanged();
    void transactionStateChanged();

private:
    bool needsThumbnail(int row) const;
    void storeThumbnail(const QByteArray& data);

    CSearchYtbVideoHttpRequest m_request;
    CHttpTransaction m_thumbnailTransaction;
    QList<int> m_pendingRows;  // each row at most once, in the order asked for
    int m_thumbnailRow = -1;  // the row whose picture is downloading
};

} // namespace Orvik

#endif
