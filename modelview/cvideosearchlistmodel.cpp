/*
 * Holds the results of a video search and loads their thumbnails lazily over a second transaction.
 * Reading a row under Qt::UserRole calls requestThumbnail, which starts a download or queues the
 * row while another download is running. transactionStateChanged stores a finished picture and
 * then takes the next queued row. m_thumbnailRow ties the running download to its row. search
 * cancels the download and empties the queue before it restarts the results request.
 */
#include "modelview/cvideosearchlistmodel.h"

#include "core/cpicturereader.h"

namespace Orvik {

namespace {

// The size of the service's thumbnails, larger than any row shows them.
const QSize THUMBNAIL_SIZE(120, 90);

CVideoHeader videoOf(const CSearchYtbVideoHttpResponse::Item& record)
{
    return CVideoHeader(record.title, record.views, record.rating, record.video_id,
                        record.thumbnail, record.searchArtist, record.searchTitle);
}

} // namespace

CVideoSearchListModel::CVideoSearchListModel(QObject* parent)
    : CAbstractListModel<CVideoHeader>(true, parent)
{
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CVideoSearchListModel::requestStateChanged);
    connect(&m_thumbnailTransaction, &CHttpTransaction::stateChanged, this,
            &CVideoSearchListModel::transactionStateChanged);
}

void CVideoSearchListModel::search(const QString& artist, const QString& title, int count)
{
    m_thumbnailTransaction.cancel();
    // The queued row numbers point into the old results, so they are dropped before the new search
    // replaces the rows.
    m_pendingRows.clear();
    restartFetching(m_request,
                    [&] { return m_request.prepare(artist, title, 0, uint(count)); });
}

QVariant CVideoSearchListModel::data(const QModelIndex& index, int role) const
{
    // The base value is read before any download starts, so a picture stored later reaches the
    // view through dataChanged() and not through this return value.
    const QVariant value = CAbstractListModel<CVideoHeader>::data(index, role);
    // Painting is what reads a row whole, so a picture is fetched only for a row on view; the
    // first answer for the row still carries no picture.
    if (role == Qt::UserRole && isRow(index))
        const_cast<CVideoSearchListModel*>(this)->requestThumbnail(index.row());
    return value;
}

void CVideoSearchListModel::requestThumbnail(int row)
{
    // A row that needs nothing does not end the chain; the next queued row is tried instead, so
    // one unneeded row never stalls the queue.
    if (!needsThumbnail(row)) {
        requestNextThumbnail();
        return;
    }
    if (m_thumbnailTransaction.getState() == CHttpTransaction::STATE_INPROGRESS) {
        // Duplicates are skipped, so a row that is painted many times during one download is
        // queued only once.
        if (!m_pendingRows.contains(row))
            m_pendingRows.append(row);
        return;
    }
    // This is set before the download starts so that storeThumbnail knows which row the answer
    // belongs to.
    m_thumbnailRow = row;
    // A refused address would leave the previous one set, and so the previous row's picture.
    if (m_thumbnailTransaction.setUrl(getItems().at(row).getThumbnailUrl())
            != CHttpTransaction::RESULT_OK
        || m_thumbnailTransaction.start() != CHttpTransaction::RESULT_OK)
        requestNextThumbnail();
}

void CVideoSearchListModel::requestNextThumbnail()
{
    if (!m_pendingRows.isEmpty())
        requestThumbnail(m_pendingRows.takeFirst());
}

QString CVideoSearchListModel::rowText(const CVideoHeader& item) const
{
    return item.getTitle();
}

void CVideoSearchListModel::requestStateChanged()
{
    takeAnswer(m_request, videoOf);
    announceEnd(m_request);
}

void CVideoSearchListModel::transactionStateChanged()
{
    // Only the finished state matters; the earlier state changes of the download are ignored.
    if (m_thumbnailTransaction.getState() != CHttpTransaction::STATE_DONE)
        return;
    // A failed download stores nothing, but the queue still moves on to the next row.
    if (m_thumbnailTransaction.getError() == CHttpTransaction::ERR_NOERROR)
        storeThumbnail(m_thumbnailTransaction.getData());
    requestNextThumbnail();
}

bool CVideoSearchListModel::needsThumbnail(int row) const
{
    if (!isRow(row))
        return false;
    const CVideoHeader& video = getItems().at(row);
    return video.getThumbnail().isNull() && !video.getThumbnailUrl().isEmpty();
}

void CVideoSearchListModel::storeThumbnail(const QByteArray& data)
{
    // Checked again because the results may have changed since the download started.
    if (!isRow(m_thumbnailRow))
        return;
    const QPixmap picture = CPictureReader::read(data, THUMBNAIL_SIZE);
    // A null picture leaves the thumbnail unset, so the row keeps showing the loading picture.
    if (picture.isNull())
        return;
    getItems()[m_thumbnailRow].setThumbnail(picture);
    // Only the one row is announced, so the view repaints just that row with its new picture.
    const QModelIndex changed = index(m_thumbnailRow, 0);
    emit dataChanged(changed, changed);
}

} // namespace Orvik
