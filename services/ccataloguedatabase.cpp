/*
 * Writes the catalogue once into an SQLite file in a temporary folder, then lends connections
 * taken from a stack of idle ones. connection() pops the one pushed last or opens a new read-only
 * one; giveBack, reached through CConnectionLease, pushes it back under the same mutex. create
 * must run first, as it sets m_path.
 */
#include "services/ccataloguedatabase.h"

#include "services/ccataloguewriter.h"

#include <sqlite3.h>

namespace Orvik {

bool CCatalogueDatabase::create(const CCatalogue& catalogue, const QList<CCatalogueSong>& songs,
                                const QList<CGazetteer::Place>& places)
{
    // Memory statistics take a lock shared by every connection on each allocation; nothing
    // reads them here. (Refused, harmlessly, once SQLite is initialised.)
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder: %1").arg(m_folder.errorString());
        return false;
    }
    // The file lives inside m_folder, so it is removed along with the QTemporaryDir.
    m_path = m_folder.filePath(QStringLiteral("catalogue.sqlite"));
    CSqlConnection writing;
    if (!writing.open(m_path, CSqlConnection::READ_WRITE)) {
        m_error = writing.errorMessage();
        return false;
    }
    CCatalogueWriter writer(&writing);
    if (writer.write(catalogue, songs, places))
        return true;
    m_error = writer.error();
    return false;
}

CConnectionLease CCatalogueDatabase::connection() const
{
    {
        // The lock covers only the pop; a new connection is opened outside it, so other requests
        // are not held up meanwhile.
        const std::lock_guard<std::mutex> lock(m_idleLock);
        if (!m_idle.empty()) {
            std::unique_ptr<CSqlConnection> pConnection = std::move(m_idle.back());
            m_idle.pop_back();
            return CConnectionLease(*this, std::move(pConnection));
        }
    }
    auto pConnection = std::make_unique<CSqlConnection>();
    pConnection->open(m_path, CSqlConnection::READ_ONLY);
    return CConnectionLease(*this, std::move(pConnection));
}

void CCatalogueDatabase::giveBack(std::unique_ptr<CSqlConnection> pConnection) const
{
    const std::lock_guard<std::mutex> lock(m_idleLock);
    m_idle.push_back(std::move(pConnection));
}

} // namespace Orvik
