#include "services/ccataloguedatabase.h"

#include "services/ccataloguewriter.h"

#include <memory>
#include <unordered_map>

namespace Orvik {

bool CCatalogueDatabase::create(const CCatalogue& catalogue, const QList<CCatalogueSong>& songs)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder: %1").arg(m_folder.errorString());
        return false;
    }
    m_path = m_folder.filePath(QStringLiteral("catalogue.sqlite"));
    CSqlConnection writing;
    if (!writing.open(m_path, CSqlConnection::READ_WRITE)) {
        m_error = writing.errorMessage();
        return false;
    }
    CCatalogueWriter writer(&writing);
    if (writer.write(catalogue, songs))
        return true;
    m_error = writer.error();
    return false;
}

CSqlConnection& CCatalogueDatabase::connection() const
{
    thread_local std::unordered_map<const CCatalogueDatabase*, std::unique_ptr<CSqlConnection>>
        connections;
    std::unique_ptr<CSqlConnection>& pConnection = connections[this];
    if (!pConnection) {
        pConnection = std::make_unique<CSqlConnection>();
        pConnection->open(m_path, CSqlConnection::READ_ONLY);
    }
    return *pConnection;
}

} // namespace Orvik
