#include "services/cconnectionlease.h"

#include "services/ccataloguedatabase.h"

namespace Orvik {

CConnectionLease::CConnectionLease(const CCatalogueDatabase& database,
                                   std::unique_ptr<CSqlConnection> pConnection)
    : m_database(database)
    , m_pConnection(std::move(pConnection))
{
    // One read transaction for the whole lease: a statement run outside a transaction ends one
    // of its own, and ending a transaction takes a lock that every connection shares.
    m_pConnection->prepare("BEGIN").run();
}

CConnectionLease::~CConnectionLease()
{
    m_pConnection->prepare("COMMIT").run();
    m_database.giveBack(std::move(m_pConnection));
}

CSqlStatement CConnectionLease::prepare(const std::string& sql) const&
{
    return m_pConnection->prepare(sql);
}

} // namespace Orvik
