#ifndef ORVIK_CABSTRACTLISTMODELPRIVATE_H
#define ORVIK_CABSTRACTLISTMODELPRIVATE_H

#include <QAbstractListModel>

namespace Orvik {

// The part of every list model that needs Qt's meta-object: the two signals that bracket a fetch
// from a web service, which the list views answer with their busy indicator. The library lists
// load at once and never emit them.
class CAbstractListModelPrivate : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CAbstractListModelPrivate(QObject* parent = nullptr);

signals:
    void fetchingStarted();
    void fetchingComplete();
};

} // namespace Orvik

#endif
