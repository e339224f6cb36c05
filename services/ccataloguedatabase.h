#ifndef ORVIK_CCATALOGUEDATABASE_H
#define ORVIK_CCATALOGUEDATABASE_H

#include "services/ccatalogue.h"
#include "services/cconnectionlease.h"
#include "services/cgazetteer.h"
#include "services/csqlconnection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <vector>

namespace Orvik {

// The catalogue in an SQLite database file of its own, written once at start and then only
// read, through read-only connections lent to one request at a time. The connection given
// back last is lent first, so the few that concurrent requests need stay warm.
class CCatalogueDatabase
{
public:
    bool create(const CCatalogue& catalogue, const QList<CCatalogueSong>& songs,
                const QList<CGazetteer::Place>& places);
    const QString& error() const { return m_error; }

    CConnectionLease connection() const;

private:
    friend class CConnectionLease;
    void giveBack(std::unique_ptr<CSqlConnection> pConnection) const;

    QTemporaryDir m_folder;
    QString m_path;
    QString m_error;
    mutable std::mutex m_idleLock;
    mutable std::vector<std::unique_ptr<CSqlConnection>> m_idle;
};

} // namespace Orvik

#endif
