#ifndef ORVIK_CABSTRACTLISTMODEL_H
#define ORVIK_CABSTRACTLISTMODEL_H

#include "modelview/cabstractlistmodelprivate.h"
#include "protocol/chttprequest.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Orvik {

// A list of value items of type T, row i being item i: Qt::DisplayRole gives the row's text and
// Qt::UserRole the whole item. The rows are only ever replaced as a whole: the old ones are
// announced as removed (rows 0 to n - 1) and the new ones as inserted (rows 0 to k - 1), and an
// empty list announces nothing.
//
// The protected helpers carry the one way every list fetches its rows from a web service: the
// running exchange is cancelled, the list emptied, the request started and fetchingStarted()
// emitted only when it went out; the records of a good answer become the rows, and the end of
// every exchange, good, failed or cancelled, is told by fetchingComplete().
template <class T>
class CAbstractListModel : public CAbstractListModelPrivate
{
public:
    CAbstractListModel(bool displayText, QObject* parent)
        : CAbstractListModelPrivate(parent)
        , m_displayText(displayText)
    {
    }

    // A list: the rows belong to the root, and a row has none of its own.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_items.size();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!isRow(index))
            return QVariant();
        const T& item = m_items.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return m_displayText ? rowText(item) : QString();
        case Qt::UserRole:
            return QVariant::fromValue(item);
        default:
            return QVariant();
        }
    }

    // The rows themselves, for the pages that build play lists from them.
    QList<T>& getItems() { return m_items; }
    const QList<T>& getItems() const { return m_items; }

    void removeAllRows()
    {
        if (m_items.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
        m_items.clear();
        endRemoveRows();
    }

protected:
    virtual QString rowText(const T& item) const = 0;

    bool isRow(int row) const { return row >= 0 && row < m_items.size(); }
    bool isRow(const QModelIndex& index) const { return index.isValid() && isRow(index.row()); }

    void replaceRows(const QList<T>& items)
    {
        removeAllRows();
        if (items.isEmpty())
            return;
        beginInsertRows(QModelIndex(), 0, items.size() - 1);
        m_items = items;
        endInsertRows();
    }

    // prepare() sets the request's address and returns true when the address was refused; the
    // request then keeps its old one, so nothing is started.
    template <class Prepare>
    void restartFetching(CHttpTransaction& request, Prepare prepare)
    {
        request.cancel();
        const bool refused = prepare();
        removeAllRows();
        if (!refused)
            startFetching(request);
    }

    bool startFetching(CHttpTransaction& request)
    {
        if (request.start() != CHttpTransaction::RESULT_OK)
            return false;
        emit this->fetchingStarted();
        return true;
    }

    // True when the exchange has just ended with a good answer, whose records toItem() has made
    // the rows.
    template <class R, class Convert>
    bool takeAnswer(const CHttpRequest<R>& request, Convert toItem)
    {
        const R* pAnswer = goodAnswer(request);
        if (!pAnswer)
            return false;
        QList<T> items;
        for (const auto& record : pAnswer->getItems())
            items.append(toItem(record));
        replaceRows(items);
        return true;
    }

    // The answer of an exchange that has just ended well; null otherwise.
    template <class R>
    static const R* goodAnswer(const CHttpRequest<R>& request)
    {
        if (request.getState() != CHttpTransaction::STATE_DONE
            || request.getError() != CHttpTransaction::ERR_NOERROR)
            return nullptr;
        return request.getResponse();
    }

    void announceEnd(const CHttpTransaction& request)
    {
        const int state = request.getState();
        if (state == CHttpTransaction::STATE_DONE || state == CHttpTransaction::STATE_CANCELLED)
            emit this->fetchingComplete();
    }

private:
    const bool m_displayText;
    QList<T> m_items;
};

} // namespace Orvik

#endif
